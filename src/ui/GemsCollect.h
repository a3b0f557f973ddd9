#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ManagerSingleton.h"
#include "platform/core/Template.h"

namespace lf {

class GameObject;
class Label;
class RectTransform;

// Throws coin icons across the UI (from a UI element to the player's coin counter, or from a
// world point to the level's coin counter) and pops damage numbers over hit enemies. Icons and
// labels are pooled; the flights are stepped here, so steady play allocates nothing.
// The parents of the coins and labels are stretched over the canvas and their children are
// anchored at its bottom-left corner: an anchored position there is a canvas point.
class GemsCollect : public ManagerSingleton<GemsCollect> {
public:
    static constexpr int UiCoins = 10;
    static constexpr int WorldCoins = 6;
    static constexpr float SpreadSeconds = 0.3f;
    static constexpr float FlySeconds = 0.5f;
    static constexpr float CoinStagger = 0.03f;
    static constexpr float HapticAfter = 0.8f;
    static constexpr float CompleteAfter = 1.f;
    static constexpr float TextSeconds = 0.3f;
    static constexpr float TextRise = 100.f;

    // Scene references.
    Template<RectTransform> coinTemplateLink;
    GameObject* coinsParent = nullptr;
    RectTransform* coinTemplateFinish = nullptr;  // the player's coin counter
    RectTransform* worldCoinsFinish = nullptr;    // the level's coin counter
    Template<Label> textTemplateLink;
    GameObject* textsParent = nullptr;
    glm::vec4 orangeColor{1.f, 0.6f, 0.1f, 1.f};

    void SpawnCoinsFrom(RectTransform* startFrom, std::function<void()> onComplete, float range);
    void SpawnWorldCoins(glm::vec3 worldPos, std::function<void()> onComplete, float range);
    void SpawnTextInWorld(glm::vec3 worldPos, float damage);

    // The number shown for a hit: int(clamp(max(damage, 0.5) * multiplier + jitter, 1, 50)).
    static int DamageNumber(float damage, int multiplier, int jitter);
    // Red from 3, orange from 1, white below (on max(damage, 0.5)).
    static glm::vec4 DamageColor(float damage, glm::vec4 orange);

    // A world point as a canvas point; false when it is behind the camera or there is none.
    static bool WorldToCanvas(glm::vec3 worldPos, glm::vec2& out);

    int CoinsInFlight() const { return static_cast<int>(coins.size()); }
    int TextsInFlight() const { return static_cast<int>(texts.size()); }
    int PendingCalls() const { return static_cast<int>(pending.size()); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct CoinFlight {
        RectTransform* coin = nullptr;
        glm::vec2 from{0.f}, spread{0.f};
        RectTransform* finish = nullptr;
        float delay = 0.f;
        float t = 0.f;
    };
    struct TextFlight {
        Label* label = nullptr;
        glm::vec2 from{0.f};
        float t = 0.f;
    };
    struct Pending {
        float left = 0.f;
        bool haptic = false;
        std::function<void()> action;
    };

    void Launch(glm::vec2 from, RectTransform* finish, int count, float range);
    RectTransform* TakeCoin();
    Label* TakeText();

    std::vector<RectTransform*> _generatedCoins;
    std::vector<Label*> _generatedTexts;
    std::vector<CoinFlight> coins;
    std::vector<TextFlight> texts;
    std::vector<Pending> pending;
    std::vector<Pending> firing;
};

}  // namespace lf

#pragma once
#include <string>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "ui/GUIScreen.h"

namespace lf {

class GameObject;
class Image;
class Label;

// The "Main" screen in its two faces: the menu face (title and "TAP TO PLAY") until the level
// starts, then the battle HUD: the player's health and armor at the bottom, the enemy's bar and
// name at the top, the level label and the rating banners.
class BattleHud : public GUIScreen {
public:
    static constexpr float BannerSeconds = 1.2f;

    // Set by the builder.
    GameObject* menuFace = nullptr;
    GameObject* battleFace = nullptr;
    Image* healthFill = nullptr;
    Image* armorFill = nullptr;
    Image* enemyFill = nullptr;
    Label* enemyName = nullptr;
    Label* levelLabel = nullptr;
    Label* banner = nullptr;

    void SetBotName(const std::string& name, bool onFinish);
    void ShowBattle(bool battle);
    void RefreshPlayerBars();
    void ShowBanner(PerfectType type);
    static const char* BannerText(PerfectType type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RefreshLevel();

    float bannerLeft = 0.f;
    Subscription levelStart;
    Subscription hpChanged;
    Subscription carDamaged;
    Subscription perfect;
};

}  // namespace lf

#pragma once
#include <optional>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"
#include "weapons/BoosterConfig.h"

namespace lf {

class BoosterShopSlotRoot;
class Button;
class GameObject;
class Image;
class Label;
class VideoWait;

// One slot of the booster shop: a booster and its amount, offered free or for a video. The first
// take turns every other slot into a video offer; the taken one shows its empty look.
class BoosterShopSlot : public BaseBehaviour {
public:
    static constexpr const char* VideoPlacement = "ad_rewarded_takeBooster";

    // The player took a booster: type, amount. The booster manager applies it.
    static inline Event<BoosterType, int> OnBoosterTaken;

    // Scene references.
    GameObject* slotRoot = nullptr;   // the filled slot
    GameObject* emptyRoot = nullptr;  // shown instead when empty or taken
    Image* boosterImage = nullptr;
    Image* backImage = nullptr;
    Label* boosterName = nullptr;
    Label* boosterValue = nullptr;
    GameObject* freeTakeRoot = nullptr;
    GameObject* freeTakeButtonRoot = nullptr;
    VideoWait* waitForVid = nullptr;
    GameObject* videoTakeButtonRoot = nullptr;
    Button* freeTakeButton = nullptr;
    Button* videoTakeButton = nullptr;

    // The remote variant; an unknown value counts as Default.
    static BoosterShopVariant CurrentVariant();

    void SetBoosterData(const BoosterConfig& cfg, int count, BoosterShopSlotRoot* link);
    // Forgets the booster: an empty slot ignores what is taken elsewhere.
    void Clear();
    void ShowRoot(bool show);
    void FreeTake();
    void VideoTake();

    const std::optional<BoosterConfig>& CurrentBooster() const { return currentBooster; }
    int BoosterAmount() const { return boosterAmount; }
    bool IsVideoOffer() const { return videoOffer; }
    bool IsShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetFreeOffer();
    void SetVideoOffer();
    void OnTaken(BoosterType type);

    std::optional<BoosterConfig> currentBooster;
    int boosterAmount = 0;
    BoosterShopSlotRoot* slotRootLink = nullptr;  // the owning root, an ancestor
    bool videoOffer = false;
    Subscription taken;
    Subscription freeClick;
    Subscription videoClick;
};

}  // namespace lf

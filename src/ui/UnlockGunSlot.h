#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Label;
class UnlockGunSlotRoot;
class VideoWait;

// One slot of the gun-unlock panel after a boss chest or the tutorial level: a gun to unlock, or
// the boss coins (a money slot). The first take is free; the rest then cost a video each.
class UnlockGunSlot : public BaseBehaviour {
public:
    static constexpr const char* GunPlacement = "ad_rewarded_unlockGun";
    static constexpr const char* MoneyPlacement = "ad_rewarded_bossMoney";
    static constexpr const char* UnlockText = "UNLOCK";
    static constexpr const char* ClaimText = "CLAIM";

    // Scene references.
    GameObject* slotRoot = nullptr;
    Image* boosterImage = nullptr;
    Image* backImage = nullptr;
    Label* boosterName = nullptr;
    Label* boosterValue = nullptr;  // its parent shows only on a money slot
    GameObject* freeTakeRoot = nullptr;
    GameObject* freeTakeButtonRoot = nullptr;
    VideoWait* waitForVid = nullptr;
    GameObject* videoTakeButtonRoot = nullptr;
    std::vector<Label*> unlockTextFields;
    Button* freeTakeButton = nullptr;
    Button* videoTakeButton = nullptr;

    // Linked by the root when the scene starts.
    UnlockGunSlotRoot* SlotsRoot = nullptr;

    void SetGunData(GunType gun, bool isTutorialGuns);
    void SetMoneyData();
    void FreeTake();
    void VideoTake();
    void RecheckCoinSlots();
    void OnNewGunUnlocked(GunType type);

    GunType CurrentGun() const { return currentGun; }
    bool IsMoneySlot() const { return isMoneySlot; }
    bool IsTutorialGuns() const { return tutorialGuns; }
    bool CoinsTaken() const { return coinsTaken; }
    bool IsVideoOffer() const { return videoOffer; }
    // Neither a free nor a video offer is left on it.
    bool IsTaken() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetFreeOffer();
    void SetVideoOffer(const char* placement);
    void SetTaken();
    void SetLabels(const char* text);
    void TakeCoins();

    GunType currentGun = GunType::None;
    bool tutorialGuns = false;
    bool isMoneySlot = false;
    bool coinsTaken = false;
    bool videoOffer = false;
    Subscription unlocked;
    Subscription freeClick;
    Subscription videoClick;
};

}  // namespace lf

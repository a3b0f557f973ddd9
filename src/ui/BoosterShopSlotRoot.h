#pragma once
#include <vector>

#include "ui/ShopPanelHost.h"

namespace lf {

class BoosterShopSlot;

// The booster shop the booster car opens on the in-run screen: the gun boosters on offer first
// (freshly unlocked guns before the others), then the rest in random order, one per slot, and a
// continue button that pops in once something is taken or everything costs a video.
class BoosterShopSlotRoot : public ShopPanelHost {
public:
    // Gun boosters are placed only while the player carries at most this many.
    static constexpr int MaxHeldGuns = 3;
    static constexpr float ContinueSeconds = 0.3f;

    // Scene-set, in screen order.
    std::vector<BoosterShopSlot*> _boosterShopSlots;

    void SetSlotsData() override;
    void ShowContinue() override;
    void HideContinue() override;
    bool IsContinueDisplayed() const { return boosterContinueDisplayed; }

private:
    bool boosterContinueDisplayed = false;
};

}  // namespace lf

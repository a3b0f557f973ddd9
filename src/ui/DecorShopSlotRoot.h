#pragma once
#include <vector>

#include "ui/ShopPanelHost.h"

namespace lf {

class DecorShopSlot;
class DecorShopUpgradeSlot;
class GameObject;
class LayoutElement;
class RectTransform;

// The decor shop panel on the main screen at a roadside shop: locked parts to buy (the first slot
// always for coins, the last ones for a video) and, with upgrades on, owned parts to upgrade.
// Filled once per visit; the continue button pops up a few seconds after it opens.
class DecorShopSlotRoot : public ShopPanelHost {
public:
    static constexpr float UpgradesHeight = 916.f;
    static constexpr float BuyOnlyHeight = 458.f;
    static constexpr float NothingToBuyHeight = 530.f;
    static constexpr float ContinueDelay = 1.5f;

    std::vector<DecorShopSlot*> _decorShopSlots;
    std::vector<DecorShopUpgradeSlot*> _decorUpgrades;
    GameObject* newDecorRoot = nullptr;
    GameObject* decorUpgradeRoot = nullptr;
    LayoutElement* rootLayout = nullptr;
    // The panel's frame, sized to the layout's minimum height.
    RectTransform* panelRect = nullptr;

    static bool IsUpgradesOn();

    void SetSlotsData() override;
    void SetNewDecor();
    void SetUpgradeDecor();
    void ShowContinue() override;
    void HideContinue() override;

    float MinHeight() const;

private:
    void SetMinHeight(float height);
};

}  // namespace lf

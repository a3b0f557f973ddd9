#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "ui/ShopTabBase.h"
#include "ui/UpgradePageConfig.h"

namespace lf {

// The garage's Upgrade page: a header per decor type over that type's decor pages.
class ShopTabUpgrade : public ShopTabBase {
public:
    std::vector<UpgradePageConfig> pages;

    void ShowFullPopup() override;
    void HideFullPopup() override;
    void OnSelectTab() override;
    void SelectTab(CarDecorType type);

    const UpgradePageConfig* CurrentSelectedTab() const { return currentSelectedTab; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const UpgradePageConfig* currentSelectedTab = nullptr;
    std::vector<Subscription> clicks;
};

}  // namespace lf

#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

class GaragePopup;

// A page of the garage: filled when the garage opens, released when it closes, told when its
// tab is picked and left.
class ShopTabBase : public BaseBehaviour {
public:
    GaragePopup* mainPopupLink = nullptr;

    virtual void ShowFullPopup() {}
    virtual void HideFullPopup() {}
    virtual void OnSelectTab() {}
    virtual void OnUnSelectTab() {}
};

}  // namespace lf

#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

// An item of a garage page.
class ShopItemBase : public BaseBehaviour {
public:
    virtual void SelectItem(bool) {}
    // Cancels every tween on the item.
    virtual void OnRemove();
};

}  // namespace lf

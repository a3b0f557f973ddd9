#pragma once
#include "core/GameEnums.h"

namespace lf {

class Transform;

// Who stands where at a decor shop (a shopkeeper, a shopper), set in the shop template.
struct DecorShopCharSlot {
    AnimationType type = AnimationType::None;
    Transform* carSlot = nullptr;
};

}  // namespace lf

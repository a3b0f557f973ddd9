#pragma once
#include "core/GameEnums.h"
#include "platform/core/Event.h"

namespace lf {

// A slot of the booster-shop panel. Its event is what the booster manager and the main screen
// listen to; the slot itself is built with the shop panel.
class BoosterShopSlot {
public:
    // The player took a booster: type, amount.
    static inline Event<BoosterType, int> OnBoosterTaken;
};

}  // namespace lf

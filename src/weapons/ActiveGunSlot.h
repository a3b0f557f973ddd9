#pragma once
#include "core/GameEnums.h"
#include "platform/core/Event.h"

namespace lf {

// A slot of the in-run gun strip (not built yet; only its event exists). The player's car view
// listens, so the strip selects guns as soon as its slots raise it.
class ActiveGunSlot {
public:
    // The player tapped a slot whose gun is not reloading: booster, gun, shots held.
    static inline Event<BoosterType, GunType, int> OnGunSelected;
};

}  // namespace lf

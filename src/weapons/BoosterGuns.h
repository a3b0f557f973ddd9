#pragma once
#include "core/GameEnums.h"

namespace lf {

// Which gun each gun booster grants. The booster catalogue (not built yet) will carry this as the
// gunType of each booster config; until then this table answers, and it is what gives the player
// the machine gun every run starts with.
class BoosterGuns {
public:
    // None for health, armor and money.
    static GunType GunOf(BoosterType type);
};

}  // namespace lf

#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "garage/DecorTypeAndValue.h"

namespace lf {

// The parts installed on one car, one entry per decor slot. Stored under "PLAYER_CARS_DECOR".
struct PlayerCarWithDecor {
    PlayerCarType type = PlayerCarType::Car_1;
    std::vector<DecorTypeAndValue> decor;
};

template <class V>
void Describe(PlayerCarWithDecor& r, V& v) {
    v("type", r.type);
    v("decor", r.decor);
}

}  // namespace lf

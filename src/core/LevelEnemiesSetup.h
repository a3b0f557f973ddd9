#pragma once
#include "core/GameEnums.h"

namespace lf {

// One encounter of a line-up. For bikes `count` is the group size; for anything else a count
// above 1 only earns the vehicle a team name.
struct LevelEnemiesSetup {
    CarType type = CarType::None;
    int count = 1;

    bool operator==(const LevelEnemiesSetup&) const = default;
};

template <class V>
void Describe(LevelEnemiesSetup& r, V& v) {
    v("type", r.type);
    v("count", r.count);
}

}  // namespace lf

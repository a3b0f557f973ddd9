#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "core/LevelEnemiesSetup.h"

namespace lf {

// The line-up of one level, in encounter order.
struct LevelFlow {
    LevelType type = LevelType::Level;
    std::vector<LevelEnemiesSetup> enemies;

    bool operator==(const LevelFlow&) const = default;
};

template <class V>
void Describe(LevelFlow& r, V& v) {
    v("type", r.type);
    v("enemies", r.enemies);
}

}  // namespace lf

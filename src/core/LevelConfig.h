#pragma once
#include "core/GameEnums.h"
#include "core/LevelFlow.h"
#include "core/LevelSummary.h"

namespace lf {

// Run-time state of the level being played; made fresh for every level.
struct LevelConfig {
    int enemyCarsCount = 0;
    int destroyedCars = 0;
    // Coins picked up during the level, paid out at the finish.
    int addCoins = 0;
    LevelFlow flow;
    bool IsLevelComplete = false;
    CarType CurrentCarType = CarType::None;
    LevelSummary summary;

    // Follows the encounter in progress; past the end it keeps the last one.
    void UpdateFlowType() {
        if (destroyedCars >= 0 && destroyedCars < static_cast<int>(flow.enemies.size()))
            CurrentCarType = flow.enemies[static_cast<size_t>(destroyedCars)].type;
    }
};

}  // namespace lf

#pragma once
#include <string>

#include "core/GameEnums.h"

namespace lf {

// An unlocked part offered for its next upgrade level.
struct AvailableUpgradeDecor {
    CarDecorType type = CarDecorType::None;
    std::string val;
    int currentLevel = 0;
    int cost = 0;
};

}  // namespace lf

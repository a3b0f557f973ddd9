#pragma once
#include "core/GameEnums.h"

namespace lf {

// One point of the world progress bar.
struct ProgressHelper {
    bool complete = false;
    LevelType type = LevelType::Level;

    bool operator==(const ProgressHelper&) const = default;
};

}  // namespace lf

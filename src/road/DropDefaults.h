#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "road/PushDrop.h"
#include "road/RotateDrop.h"

namespace lf {

// The settings of one side of a car. Several entries may share a side; their lists are pooled.
struct DropDefaults {
    DropType type = DropType::None;
    std::vector<PushDrop> _pushConfigs;
    std::vector<RotateDrop> _rotateConfigs;
};

}  // namespace lf

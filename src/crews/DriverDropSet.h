#pragma once
#include <optional>

#include "core/GameEnums.h"
#include "crews/DriverDropConfig.h"

namespace lf {

// The three ways one kind of character can be thrown; an empty entry leaves the body limp.
struct DriverDropSet {
    AnimationType type = AnimationType::None;
    std::optional<DriverDropConfig> driverKilled;
    std::optional<DriverDropConfig> carKilled;
    std::optional<DriverDropConfig> baseKilled;
};

}  // namespace lf

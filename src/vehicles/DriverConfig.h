#pragma once
#include "core/GameEnums.h"
#include "platform/core/Template.h"

namespace lf {

class CarDriverBase;

// The character template for one character kind.
struct DriverConfig {
    AnimationType driverType = AnimationType::None;
    Template<CarDriverBase> driver;
};

}  // namespace lf

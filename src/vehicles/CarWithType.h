#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/Template.h"

namespace lf {

class CarBase;
class VehicleView;

// The controller template of one encounter type and the bodies it may wear.
struct CarWithType {
    CarType type = CarType::None;
    Template<CarBase> controllerLink;
    std::vector<Template<VehicleView>> carViewsLinks;
};

}  // namespace lf

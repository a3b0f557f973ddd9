#pragma once
#include "core/GameEnums.h"
#include "platform/core/Template.h"

namespace lf {

class PlayerCarConfig;
class VehicleView;

// One player car of the catalogue: the view driven on the road and the model shown in the
// garage and on the new-car offer.
struct CarConfig {
    PlayerCarType type = PlayerCarType::Car_1;
    Template<VehicleView> gameCar;
    Template<PlayerCarConfig> uiCar;
};

}  // namespace lf

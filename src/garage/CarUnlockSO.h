#pragma once
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "garage/CarColor.h"
#include "garage/CarConfig.h"

namespace lf {

class Material;

// The car catalogue, set by content: the paints (a paint's position is its colour index), the
// template paint material, the car owned on a fresh install and the cars in unlock order.
class CarUnlockSO {
public:
    std::vector<CarColor> _carColors;
    std::shared_ptr<Material> carPaintMat;
    PlayerCarType defaultCar = PlayerCarType::Car_1;
    std::vector<CarConfig> playerCars;

    PlayerCarType DefaultCar() const { return defaultCar; }
    const std::vector<CarConfig>& PlayerCars() const { return playerCars; }
    const std::vector<CarColor>& CarColors() const { return _carColors; }
    const std::shared_ptr<Material>& CarPaintMat() const { return carPaintMat; }

    // One copy of the template per paint, in paint order, with its three toon tones set. Each
    // keeps the template's name, so a painted car can be repainted.
    std::vector<std::shared_ptr<Material>> GenerateAvailableColors() const;
};

}  // namespace lf

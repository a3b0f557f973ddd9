#pragma once
#include <vector>

#include "content/models/CarModels.h"
#include "core/GameEnums.h"

namespace lf {

// One car type as the scene builds it, read from assets/tuning/cars.json. For enemies the body
// colour is the template the location's enemy paints (enemy_paints.json) replace when the car is
// shown; the stripes keep the variant's colour.
struct CarTuning {
    CarType type = CarType::None;
    CarType model = CarType::CarOne;
    std::vector<CarPaint> variants;  // one view per paint
    std::vector<AnimationType> crewSlots;  // empty: every seat of the model
    float scale = 1.f;
};

}  // namespace lf

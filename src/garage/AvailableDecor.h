#pragma once
#include <memory>

#include "core/GameEnums.h"

namespace lf {

class Mesh;

// A locked part offered for sale.
struct AvailableDecor {
    CarDecorType type = CarDecorType::None;
    std::shared_ptr<Mesh> mesh;
    int cost = 0;
};

}  // namespace lf

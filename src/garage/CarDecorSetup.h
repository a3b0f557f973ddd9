#pragma once
#include <vector>

#include "core/GameEnums.h"

namespace lf {

class MeshFilter;
class Transform;

// One decor slot on a car model: every holder shows the slot's part; each anchor (the holder's
// at the same position, possibly fewer) follows the part's first vertex.
struct CarDecorSetup {
    CarDecorType type = CarDecorType::None;
    std::vector<MeshFilter*> meshFilters;
    std::vector<Transform*> setObjects;
};

}  // namespace lf

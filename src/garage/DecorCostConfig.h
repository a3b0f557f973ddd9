#pragma once
#include <vector>

#include "core/GameEnums.h"

namespace lf {

// Buying prices of one decor type by page index (remote "decorCost" or the built-in table).
struct DecorCostConfig {
    CarDecorType type = CarDecorType::None;
    std::vector<int> cost;
};

template <class V>
void Describe(DecorCostConfig& r, V& v) {
    v("type", r.type);
    v("cost", r.cost);
}

}  // namespace lf

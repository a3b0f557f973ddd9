#pragma once
#include <vector>

#include "platform/core/BaseBehaviour.h"

namespace lf {

class CarDecorItem;

// One page of a garage decor list: an item view per part of its decor page.
class CarDecorPage : public BaseBehaviour {
public:
    std::vector<CarDecorItem*> items;
};

}  // namespace lf

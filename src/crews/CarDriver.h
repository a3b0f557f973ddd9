#pragma once
#include "crews/CarDriverBase.h"

namespace lf {

// A character with no behaviour of its own: drivers, sitters, provokers, base crews, shopkeepers.
class CarDriver : public CarDriverBase {};

}  // namespace lf

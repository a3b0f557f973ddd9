/*
 * Draws the spin's time and force between their bounds, independently of each other.
 */
#include "road/RotateDrop.h"

#include "platform/core/Random.h"

namespace lf {

float RotateDrop::RotateTime() const {
    return Random::Range(rotateTimeMin, rotateTimeMax);
}
float RotateDrop::RotateForce() const {
    return Random::Range(rotateForceMin, rotateForceMax);
}

}  // namespace lf

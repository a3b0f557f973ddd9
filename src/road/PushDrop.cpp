/*
 * Draws the detach delay and push force between their bounds; equal bounds fix the value.
 */
#include "road/PushDrop.h"

#include "platform/core/Random.h"

namespace lf {

float PushDrop::UnparentTime() const {
    return Random::Range(unparentTimeMin, unparentTimeMax);
}
float PushDrop::DropForce() const {
    return Random::Range(dropForceMin, dropForceMax);
}

}  // namespace lf

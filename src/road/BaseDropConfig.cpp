/*
 * Rolls a random drop vector and force from the configured ranges; each call draws afresh, so two
 * calls rarely match.
 */
#include "road/BaseDropConfig.h"

#include "platform/core/Random.h"

namespace lf {

glm::vec3 BaseDropConfig::DropVector() const {
    return {Random::Range(dropVectorMin.x, dropVectorMax.x), Random::Range(dropVectorMin.y, dropVectorMax.y),
            Random::Range(dropVectorMin.z, dropVectorMax.z)};
}

float BaseDropConfig::DropForce() const {
    return Random::Range(dropForceMin, dropForceMax);
}

}  // namespace lf

#pragma once
#include <glm/vec3.hpp>

namespace lf {

// The one setting for pieces of an enemy base: collider off for a moment, an impulse and a spin.
struct BaseDropConfig {
    float disableColliderTime = 0.f;
    glm::vec3 dropVectorMin{0.f};
    glm::vec3 dropVectorMax{0.f};
    float dropForceMin = 0.f;
    float dropForceMax = 0.f;

    // Each axis uniformly between min and max; also used as the torque impulse.
    glm::vec3 DropVector() const;
    float DropForce() const;
};

}  // namespace lf

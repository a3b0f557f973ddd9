#pragma once
#include <glm/vec3.hpp>

namespace lf {

// How a killed character's body is thrown: every ragdoll body gets DropVector() * DropForce()
// times its own multiplier, each drawn anew.
struct DriverDropConfig {
    glm::vec3 dropVectorMin{0.f};
    glm::vec3 dropVectorMax{0.f};
    float dropForceMin = 0.f;
    float dropForceMax = 0.f;

    // Each axis uniformly between min and max.
    glm::vec3 DropVector() const;
    float DropForce() const;
};

}  // namespace lf

#pragma once
#include <glm/vec3.hpp>

#include "road/DropConfig.h"

namespace lf {

// How a piece is pushed away: detached after UnparentTime, then an impulse dropVector * DropForce.
struct PushDrop : DropConfig {
    float unparentTimeMin = 0.4f;
    float unparentTimeMax = 0.4f;
    glm::vec3 dropVector{0.f};
    float dropForceMin = 4.f;
    float dropForceMax = 4.f;

    // Each read draws anew.
    float UnparentTime() const;
    float DropForce() const;
};

}  // namespace lf

#pragma once
#include <glm/vec3.hpp>

#include "platform/tween/AnimationCurve.h"
#include "road/DropConfig.h"

namespace lf {

// How a piece spins while it flies: RotateForce degrees about rotateVector over RotateTime.
struct RotateDrop : DropConfig {
    float rotateTimeMin = 0.1f;
    float rotateTimeMax = 0.5f;
    glm::vec3 rotateVector{0.f};
    float rotateForceMin = 100.f;
    float rotateForceMax = 100.f;
    // Empty: linear.
    AnimationCurve rotateCurve;

    // Each read draws anew.
    float RotateTime() const;
    float RotateForce() const;
};

}  // namespace lf

#pragma once
#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/tween/AnimationCurve.h"

namespace lf {

// The framing of one camera state: where the rotate root of the rig sits and how it gets there.
struct CameraStateConfig {
    CameraState stateType = CameraState::None;
    glm::vec3 posOffset{0.f};
    glm::vec3 rotateOffset{0.f};    // Euler degrees
    float posOffsetSpeed = 1.f;     // seconds of the move
    float rotateOffsetSpeed = 1.f;  // seconds of the turn
    AnimationCurve posCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    AnimationCurve rotateCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    float delay = 0.f;
};

}  // namespace lf

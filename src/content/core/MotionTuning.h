#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/tween/AnimationCurve.h"
#include "vehicles/CameraStateConfig.h"
#include "vehicles/PlayerOffsetConfig.h"

namespace lf {

// The camera controller's shake and slow-motion settings, as the scene sets them.
struct CameraTuning {
    float hitOffset = 2.f;
    float hitOffsetTime = 1.f;
    AnimationCurve hitOffsetCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    glm::vec3 cameraPosOffset{0.f};
    glm::vec3 cameraRotateOffset{0.f};
    float rotateAndPosTimer = 1.f;
    float slowMoDownTime = 2.f;
    float slowMoUpTime = 2.f;
};

// The motions of assets/tuning/motion.json, checked and converted.
struct MotionTuning {
    AnimationCurve carPushCurve;
    std::vector<PlayerOffsetConfig> playerOffsets;  // one per offset type
    std::vector<CameraStateConfig> cameraStates;
    CameraTuning camera;
};

}  // namespace lf

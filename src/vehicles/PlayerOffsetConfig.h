#pragma once
#include "core/GameEnums.h"
#include "platform/tween/AnimationCurve.h"

namespace lf {

// How the player car swerves for a dodge or when hit: the sideways offset and yaw out and back.
struct PlayerOffsetConfig {
    OffsetType type = OffsetType::None;
    float fullTime = 0.5f;  // seconds, out and back
    float offsetX = 0.f;    // sideways lane offset at the peak
    AnimationCurve forwardX;
    AnimationCurve backX;
    float rotateYMin = 0.f;  // degrees of yaw
    float rotateYMax = 0.f;
    AnimationCurve forwardY;
    AnimationCurve backY;
};

}  // namespace lf

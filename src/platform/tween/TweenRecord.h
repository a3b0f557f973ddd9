#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace lf {

class GameObject;

// What a tween writes each step.
enum class TweenKind : uint8_t {
    Call,           // nothing: delayed calls
    Value,          // the setter
    Position,       // world position
    LocalPosition,  // local position, axisMask components only
    Euler,          // world Euler angles
    LocalEuler,
    Rotation,  // world quaternion (from/to hold x, y, z, w)
    LocalRotation,
    LocalScale,
    PunchPosition,  // start + to * wave (local)
    PunchScale,
    PunchEuler,
    ShakePosition,  // start + random jolts (local)
    ShakeEuler,
};

enum class TweenState : uint8_t {
    Free,   // in the free list
    Alive,  // stepping (or waiting out its delay, or paused)
    Dead,   // killed or finished; its slot is freed at the next compaction
};

// One pooled tween. Internal to TweenService and Tween; game code holds Tween handles.
struct TweenRecord {
    uint32_t generation = 1;
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Call;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t axisMask = 0x7;
    bool useCurve = false;
    bool hasTarget = false;
    bool hasFrom = false;  // false: read the start value when starting
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool finishing = false;  // inside its own completion: re-entrant kills are ignored
    bool fadeOut = true;
    int loops = 1;
    int completedLoops = 0;
    int vibrato = 10;
    int shakeSegment = -1;
    float duration = 0.f;
    float delay = 0.f;
    float elasticity = 1.f;
    float randomness = 90.f;
    double elapsed = 0.0;  // in the current loop; double so long tweens end on the right frame
    glm::vec4 from{0.f};
    glm::vec4 to{0.f};
    glm::vec3 shakeFrom{0.f};
    glm::vec3 shakeTo{0.f};
    glm::vec3 shakeDir{0.f};
    AnimationCurve curve;
    Ref<GameObject> target;
    // Wide enough to hold a typed getter or setter of the API around its conversion to vec4.
    InlineFunction<glm::vec4(), 80> getter;
    InlineFunction<void(const glm::vec4&), 80> setter;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
};

}  // namespace lf

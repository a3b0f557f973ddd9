#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace lf {

// Named easing functions: f(0) = 0 and f(1) = 1 exactly (Punch returns to 0 at both ends).
// Values between may leave [0, 1] (Back, Elastic overshoot). Configs may store the numbers:
// add new eases at the end only.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Springs out towards the end value and settles back on the start value.
    Punch,
};

constexpr int EaseCount = static_cast<int>(Ease::Punch) + 1;

float EvaluateEase(Ease ease, float t);

// Damped swing used by Ease::Punch and the punch tweens: 0 at both ends, first peak exactly 1,
// `swings` half-waves whose size falls off; swings against the punch are scaled by elasticity.
float PunchWave(float t, int swings, float elasticity);

// Data-driven configs name eases: "InBack", "easeInBack", "inback" and "punch" all parse.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace lf

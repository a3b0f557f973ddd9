#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lf {

// Left and right gains of a mono sound at pan -1 (left) .. 1 (right). Constant power, scaled so a
// centred sound keeps its full level on both sides: panning only ever takes level away from the
// far side, so it never pushes the mix towards clipping.
struct PanGains {
    float left = 1.f;
    float right = 1.f;

    static PanGains Of(float pan) {
        if (!(pan == pan)) pan = 0.f;  // NaN
        const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * std::numbers::pi_v<float> / 4.f;
        return {std::min(1.f, std::cos(angle) * std::numbers::sqrt2_v<float>),
                std::min(1.f, std::sin(angle) * std::numbers::sqrt2_v<float>)};
    }
};

}  // namespace lf

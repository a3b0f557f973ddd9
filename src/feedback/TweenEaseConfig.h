#pragma once
#include <string>

#include "platform/tween/Ease.h"

namespace lf {

// The ease of one UI tween as set in the scene: a named ease, or a named curve of the
// CurvesManager when UseCurve is set.
struct TweenEaseConfig {
    Ease easeType = Ease::Linear;
    bool useCurve = false;
    std::string curveId;
};

}  // namespace lf

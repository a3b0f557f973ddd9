#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ManagerSingleton.h"
#include "platform/tween/AnimationCurve.h"

namespace lf {

// Designer-drawn curves under string ids, for eases picked in the scene.
class CurvesManager : public ManagerSingleton<CurvesManager> {
public:
    struct CurveWithId {
        std::string id;
        AnimationCurve curve;
    };

    std::vector<CurveWithId> curves;

    // The first curve whose id matches exactly, or null with a log line.
    const AnimationCurve* GetCurveById(std::string_view id) const;
};

}  // namespace lf

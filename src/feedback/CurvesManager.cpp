/*
 * Scans the curves in order and returns a pointer into the vector, valid only while the vector
 * stays unchanged.
 */
#include "feedback/CurvesManager.h"

#include "platform/core/Log.h"

namespace lf {

const AnimationCurve* CurvesManager::GetCurveById(std::string_view id) const {
    for (const CurveWithId& c : curves)
        if (c.id == id) return &c.curve;
    Log::Info("No curve with such id = " + std::string(id));
    return nullptr;
}

}  // namespace lf

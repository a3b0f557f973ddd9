/*
 * Turns an ease setting into calls on a live tween: the ease is set first, then whichever
 * callbacks are non-empty.
 */
#include "feedback/TweensManager.h"

#include "feedback/CurvesManager.h"

namespace lf {

void TweensManager::SetEaseAndAction(Tween tween, const TweenEaseConfig& config,
                                     std::function<void()> onComplete, std::function<void()> onStart) const {
    if (!tween.IsActive()) return;
    if (config.useCurve) {
        // A missing manager and an unknown id both end as null, and the callbacks below are still
        // attached.
        CurvesManager* curves = CurvesManager::Instance();
        if (const AnimationCurve* curve = curves ? curves->GetCurveById(config.curveId) : nullptr)
            tween.SetEase(curve);
    } else {
        tween.SetEase(config.easeType);
    }
    if (onComplete) tween.OnComplete(std::move(onComplete));
    if (onStart) tween.OnStart(std::move(onStart));
}

}  // namespace lf

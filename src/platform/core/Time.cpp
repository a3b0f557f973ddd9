#include "platform/core/Time.h"

namespace lf {

void Time::BeginFrame(float unscaledStep) {
    // Long stalls (a debugger, a dragged window) must not turn into one giant step.
    if (unscaledStep > 0.1f) unscaledStep = 0.1f;
    if (unscaledStep < 0.f) unscaledStep = 0.f;
    unscaledDelta = unscaledStep;
    delta = unscaledStep * timeScale;
    scaledTime += delta;
    realTime += unscaledStep;
    ++frameCount;
}

void Time::Reset() {
    delta = unscaledDelta = 0.f;
    timeScale = 1.f;
    scaledTime = realTime = 0.0;
    frameCount = 0;
    fixedDelta = 0.02f;
    targetFrameRate = 60;
    inFixedStep = false;
}

}  // namespace lf

/*
 * Shows the car's views from a coroutine, which waits first only if the delay is positive.
 */
#include "content/core/PlaceholderCar.h"

namespace lf {

void PlaceholderCar::OnLevelStarted(float delay, bool /*firstCar*/) {
    if (IsActiveAndEnabled()) StartRoutine(Appear(delay));
}

Routine PlaceholderCar::Appear(float delay) {
    if (delay > 0.f) co_await Seconds(delay);
    EnableViews(true);
}

}  // namespace lf

/*
 * Runs the encounter as one routine: wait out the delay, show the car for AlongsideSeconds, hide
 * it, then hand over to the cursor and the level manager.
 */
#include "content/game/BoosterCarStandIn.h"

#include "core/LevelManager.h"
#include "platform/road/LaneRunner.h"
#include "vehicles/CursorManager.h"

namespace lf {

void BoosterCarStandIn::OnLevelStarted(float delay, bool /*firstCar*/) {
    if (IsActiveAndEnabled()) StartRoutine(DriveBy(delay));
}

Routine BoosterCarStandIn::DriveBy(float delay) {
    if (delay > 0.f) co_await Seconds(delay);
    // The lane is set first, so the car never shows up in another one.
    if (laneRunner) laneRunner->X = LaneX;
    EnableViews(true);
    co_await Seconds(AlongsideSeconds);
    EnableViews(false);
    if (CursorManager* cursor = CursorManager::Instance()) cursor->EnableCursor(true);
    if (LevelManager* levels = LevelManager::Instance()) levels->CheckCurrentEnemyCar(false);
}

}  // namespace lf

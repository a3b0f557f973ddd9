#pragma once
#include "platform/core/Routine.h"
#include "vehicles/CarBase.h"

namespace lf {

// Stand-in for the friendly booster car until its shop exists: it drives alongside for a moment
// and then lets the level go on, as closing the booster shop would (the aiming cursor back on).
class BoosterCarStandIn : public CarBase {
public:
    static constexpr float AlongsideSeconds = 2.5f;
    static constexpr float LaneX = -1.f;

    void OnLevelStarted(float delay, bool firstCar) override;

private:
    Routine DriveBy(float delay);
};

}  // namespace lf

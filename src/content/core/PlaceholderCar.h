#pragma once
#include "vehicles/CarBase.h"

namespace lf {

// Stand-in controller until the real player and enemy cars arrive: shows its bodies when the
// roster brings it in, after the delay it is given.
class PlaceholderCar : public CarBase {
public:
    void OnLevelStarted(float delay, bool firstCar) override;

private:
    Routine Appear(float delay);
};

}  // namespace lf

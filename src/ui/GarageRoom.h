#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

class Camera;
class Transform;

// The garage scene behind the garage popup: the stand that turns, the place of the shown car on
// it, and the camera that looks at it while the road's camera is off.
class GarageRoom : public BaseBehaviour {
public:
    Transform* stand = nullptr;
    Transform* carRoot = nullptr;
    Camera* roomCamera = nullptr;
};

}  // namespace lf

#pragma once
#include "core/GameEnums.h"
#include "core/InstalledHook.h"

namespace lf {

// What the level flow and the car roster ask of the camera controller.
class CameraHooks : public InstalledHook<CameraHooks> {
public:
    virtual ~CameraHooks() = default;
    virtual void SetCameraState(CameraState) {}
    virtual void ClearFollowTarget() {}
    virtual void ResetCameraPosition() {}
    // Seconds before the next enemy drives in, without and with slow motion.
    virtual float NextCarDelay() const { return 1.f; }
    virtual float NextCarDelaySlowMo() const { return 2.f; }
    virtual void SlowMoCamera() {}
};

}  // namespace lf

#pragma once

#include "platform/haptics/Haptics.h"

struct _SDL_GameController;

namespace lf {

// Rumble on the first attached game controller that can rumble; a no-op without one. Controllers
// plugged in later are picked up on the next Play (the app loop pumps SDL events).
class ControllerHaptics final : public Haptics {
public:
    ControllerHaptics();
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    bool Play(HapticPattern pattern) override;
    // Looks for a controller if none is held.
    bool HasController();

private:
    bool initialised = false;
    _SDL_GameController* controller = nullptr;
};

}  // namespace lf

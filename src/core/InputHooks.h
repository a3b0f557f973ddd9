#pragma once
#include "core/InstalledHook.h"

namespace lf {

// What the game core asks of touch input and the aiming cursor.
class InputHooks : public InstalledHook<InputHooks> {
public:
    virtual ~InputHooks() = default;
    virtual void SetCursorEnabled(bool /*enabled*/) {}
    // The finger is down long enough to fire.
    virtual bool IsShootPressed() const { return false; }
};

}  // namespace lf

#pragma once
#include <string>

#include "core/InstalledHook.h"

namespace lf {

// What the game core asks of the screen manager and the in-run screen.
class ScreenHooks : public InstalledHook<ScreenHooks> {
public:
    virtual ~ScreenHooks() = default;
    // The in-run (main) screen is the one showing.
    virtual bool IsMainScreenCurrent() const { return true; }
    virtual void HideCurrentScreen() {}
    // The enemy name and bar on the in-run screen; onFinish empties the bar.
    virtual void SetBotName(const std::string& /*name*/, bool /*onFinish*/) {}
};

}  // namespace lf

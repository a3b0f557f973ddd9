#pragma once
#include <string_view>

#include "core/GameEnums.h"
#include "core/InstalledHook.h"

namespace lf {

// What the cars, the input and the camera ask of services owned elsewhere: the sound manager,
// haptics, the screens, the in-run hint and the settings. The scene installs an adapter; the
// defaults show screens through the screen manager when there is one and stay silent otherwise.
class VehicleHooks : public InstalledHook<VehicleHooks> {
public:
    virtual ~VehicleHooks() = default;
    // A one-shot sound by key ("KZcrush", "KZattack", "KZhit").
    virtual void PlaySound(std::string_view /*key*/) {}
    virtual void PlayHeavyVibro() {}
    virtual void InitVibro() {}
    virtual void ShowScreen(ScreenId id);
    // The in-run dodge hint of the first level.
    virtual void ShowDodgeHint(bool /*show*/) {}
    // The player's action-camera setting ("ActionCamerOn", on unless switched off).
    virtual bool IsActionCameraOn() const;
};

}  // namespace lf

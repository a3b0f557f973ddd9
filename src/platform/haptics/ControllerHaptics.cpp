/*
 * Rumbles an SDL game controller for each impact pattern. Play asks HasController for a device
 * every time; that keeps the held controller while it is attached, and otherwise closes it and
 * scans the joysticks again. The open handle belongs to this object, so it is closed when it is
 * replaced and on destruction, before the subsystem is shut down.
 */
#include "platform/haptics/ControllerHaptics.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace lf {

ControllerHaptics::ControllerHaptics() {
    initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised)
        Log::Warning(std::string("Haptics: no game controller support (") + SDL_GetError() + ")");
}

ControllerHaptics::~ControllerHaptics() {
    if (controller != nullptr) SDL_GameControllerClose(controller);
    if (initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerHaptics::HasController() {
    if (!initialised) return false;
    if (controller != nullptr && SDL_GameControllerGetAttached(controller)) return true;
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    // Prefer one that rumbles; keep any other so we do not rescan on every shot.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate == nullptr) continue;
        // A controller without rumble is held only until the scan meets one with it: a plain pad
        // at index 0 is closed when index 1 can rumble.
        if (SDL_GameControllerHasRumble(candidate) || controller == nullptr) {
            if (controller != nullptr) SDL_GameControllerClose(controller);
            controller = candidate;
            if (SDL_GameControllerHasRumble(candidate)) break;
        } else {
            SDL_GameControllerClose(candidate);
        }
    }
    return controller != nullptr;
}

bool ControllerHaptics::Play(HapticPattern pattern) {
    if (!HasController() || !SDL_GameControllerHasRumble(controller)) return false;
    const Rumble r = RumbleOf(pattern);
    return SDL_GameControllerRumble(controller, r.lowMotor, r.highMotor, r.milliseconds) == 0;
}

}  // namespace lf

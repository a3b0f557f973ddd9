#pragma once
#include "core/GameEnums.h"

namespace lf {

class CharacterSocketBase;
class ShootListener;
class Transform;

// A place where a character may sit.
struct CarCharSlot {
    // Spawned only when the roster's roll for the type succeeds; false: always spawned.
    bool rolled = false;
    AnimationType type = AnimationType::None;
    Transform* carSlot = nullptr;
    // The character can't be hit until this listener is at 0 (a roof, a cage).
    ShootListener* waitForPart = nullptr;
    // Gun mount the character operates.
    CharacterSocketBase* socket = nullptr;
};

}  // namespace lf

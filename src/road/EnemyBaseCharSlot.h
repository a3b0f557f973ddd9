#pragma once
#include "core/GameEnums.h"

namespace lf {

class CharacterSocketBaseGun;
class ShootListener;
class Transform;

// One character position on an enemy base, set in the base template.
struct EnemyBaseCharSlot {
    // Spawned only when the roster's roll for the type succeeds.
    bool rolled = false;
    AnimationType type = AnimationType::None;
    Transform* carSlot = nullptr;
    // A base part that shields the character: while it has health the character cannot be hit.
    ShootListener* waitForPart = nullptr;
    // The gun mount the character operates.
    CharacterSocketBaseGun* socket = nullptr;
};

}  // namespace lf

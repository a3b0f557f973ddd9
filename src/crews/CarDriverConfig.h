#pragma once
#include "core/GameEnums.h"

namespace lf {

// The health record of one character, handed over by whoever spawns it.
struct CarDriverConfig {
    AnimationType driverType = AnimationType::None;
    float fullHealth = 0.f;
    float currentHealth = 0.f;
    float shootCd = 1.f;      // seconds between shots (shooters, boss)
    float shootDamage = 0.f;  // one shot at the player car
    bool OnBase = false;      // stands on an enemy base
    bool IsDroped = false;    // thrown off; set once

    bool IsDead() const { return currentHealth <= 0.f; }
};

}  // namespace lf

#pragma once
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/InstalledHook.h"
#include "weapons/SplashHit.h"

namespace lf {

class ShootListener;

// What the guns ask of the cursor, the sound and haptics services and the physics scene.
// The defaults do nothing (and find nothing), so guns run headless and in tests.
class WeaponHooks : public InstalledHook<WeaponHooks> {
public:
    virtual ~WeaponHooks() = default;

    // Channelling beams only burn while the aiming cursor is shown.
    virtual bool IsCursorEnabled() const { return true; }
    virtual void BounceCursorOnShoot() {}
    // Shot sounds are chop sounds: a new one cuts the previous one of the same key.
    virtual void PlayChopSound(std::string_view /*key*/) {}
    virtual void LightImpact() {}

    // Everything on the splash layers ("CarDriver" plus "BaseParts" on a base level, else
    // "CarParts") within `radius` of `center`, one entry per collider, appended to `out`.
    virtual void CollectSplash(glm::vec3 /*center*/, float /*radius*/, bool /*baseLevel*/,
                               std::vector<SplashHit>& /*out*/) {}
    // The detachable piece on the object of the aimed listener, or null.
    virtual const Object* DropOf(ShootListener* /*listener*/) const { return nullptr; }
};

}  // namespace lf

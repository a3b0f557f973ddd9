#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "weapons/WeaponHooks.h"

namespace lf {

class Collider;

// The guns' hooks in the "Main" scene: splash queries over the physics world and the hit
// listeners found there; cursor, sound and haptics through the functions the scene sets. Left
// empty, the cursor counts as shown, sounds are silent and the light haptic goes straight to
// the app's vibration back end.
class SceneWeaponHooks : public WeaponHooks {
public:
    std::function<bool()> CursorEnabled;
    std::function<void()> BounceCursor;
    std::function<void(std::string_view)> PlaySound;
    std::function<void()> Haptic;

    bool IsCursorEnabled() const override { return CursorEnabled ? CursorEnabled() : true; }
    void BounceCursorOnShoot() override {
        if (BounceCursor) BounceCursor();
    }
    void PlayChopSound(std::string_view key) override {
        if (PlaySound) PlaySound(key);
    }
    void LightImpact() override;

    void CollectSplash(glm::vec3 center, float radius, bool baseLevel, std::vector<SplashHit>& out) override;
    const Object* DropOf(ShootListener* listener) const override;

    // What the splash rules need to know of one collider; false when it is not shootable.
    static bool Describe(const Collider& collider, SplashHit& out);

private:
    std::vector<Collider*> colliders;  // kept between blasts
};

}  // namespace lf

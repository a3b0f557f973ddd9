#pragma once
#include <glm/vec3.hpp>

#include "road/FakeDrop.h"

namespace lf {

struct BaseDropConfig;

// A piece of an enemy base (a wall plate, a tower top, a crate): it flies with the base setting of
// the part-drop tables, its collider off for a moment so it clears the base, and a nearby gas can
// blast flings it away from the blast.
class FakeDropEnemyBase : public FakeDrop {
public:
    static constexpr float BlowForce = 10.f;
    static constexpr float BlowRadius = 3.f;
    static constexpr float BlowUpwards = 2.f;

    void DropPartBlowBase(glm::vec3 center) override;
    void DropPart(glm::vec3 carCenter, bool onFinish) override;

    // The base setting's launch: impulse DropVector * DropForce, then the torque impulse
    // DropVector, each a draw of its own.
    static void LaunchWithBaseSettings(Rigidbody* body, const BaseDropConfig& cfg);
    // A blast at center: the explosion impulse, then the setting's torque impulse.
    static void BlowAway(Rigidbody* body, glm::vec3 center, const BaseDropConfig& cfg);
    // The tables' base setting, or a still one when the scene has no tables.
    static const BaseDropConfig& Settings();

    bool ColliderOff() const { return colliderOff; }

private:
    // What both ways of dropping share: false when the piece stops early (a switcher, no body,
    // dropped already).
    bool BeginDrop(bool haptic, bool switchNow);
    void SwitchColliderOffFor(float seconds);

    Tween colliderTween;
    bool colliderOff = false;
};

}  // namespace lf

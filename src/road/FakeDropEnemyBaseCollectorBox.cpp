/*
 * Throws the planks and notes of a burst box, either by the base setting or away from a blast.
 * Burst decides first whether there is anything to throw. Then one pass frees and pushes the
 * bodies and a second spins them.
 */
#include "road/FakeDropEnemyBaseCollectorBox.h"

#include "platform/physics/Rigidbody.h"
#include "road/BaseDropConfig.h"
#include "road/FakeDropEnemyBase.h"

namespace lf {

void FakeDropEnemyBaseCollectorBox::DropPart(glm::vec3 /*carCenter*/, bool onFinish) {
    // The box keeps its collider, so the base's crates stay solid.
    if (!Burst(onFinish, false)) return;
    const BaseDropConfig& cfg = FakeDropEnemyBase::Settings();
    // The setting is read inside the loop, so each body gets its own direction and force.
    ForEachBody([&](Rigidbody* b) {
        HandToPhysics(b);
        b->AddForce(cfg.DropVector() * cfg.DropForce(), ForceMode::Impulse);
    });
    ForEachBody([&](Rigidbody* b) { b->AddTorque(cfg.DropVector(), ForceMode::Impulse); });
}

void FakeDropEnemyBaseCollectorBox::DropPartBlowBase(glm::vec3 center) {
    // A blast never counts as a finish, and unlike a shot it asks for the collider off.
    if (!Burst(false, true)) return;
    const BaseDropConfig& cfg = FakeDropEnemyBase::Settings();
    ForEachBody([&](Rigidbody* b) {
        HandToPhysics(b);
        b->AddExplosionForce(FakeDropEnemyBase::BlowForce, center, FakeDropEnemyBase::BlowRadius,
                             FakeDropEnemyBase::BlowUpwards, ForceMode::Impulse);
    });
    ForEachBody([&](Rigidbody* b) { b->AddTorque(cfg.DropVector(), ForceMode::Impulse); });
}

}  // namespace lf

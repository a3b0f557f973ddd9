/*
 * Runs a short fuse and then a blast that reaches base pieces and characters. DropPart lights the
 * fuse, Update counts it down, and Blow plays the sound, applies Blast and hides the can. Other
 * cans caught in the blast light their own fuses, so a chain goes off link by link and not all in
 * one frame.
 */
#include "road/FakeDropEnemyBaseGasCan.h"

#include <algorithm>

#include "crews/CarDriverBase.h"
#include "crews/ShootDriverListener.h"
#include "crews/ShootListener.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "road/DropEffect.h"
#include "vehicles/CarManager.h"
#include "vehicles/EnemyBaseTarget.h"

namespace lf {

void FakeDropEnemyBaseGasCan::Start() {
    FakeDrop::Start();
    if (blowFxRoot) blowFxRoot->SetActive(false);
}

void FakeDropEnemyBaseGasCan::DropPart(glm::vec3 /*carCenter*/, bool /*onFinish*/) {
    if (blowed) return;
    blowed = true;
    DropEffect::Show(blowFxRoot);
    blowTimer = 0.f;
}

void FakeDropEnemyBaseGasCan::DropPartBlowBase(glm::vec3 center) {
    // Must precede DropPart, which sets blowed; a can already lit by a shot stays unchained.
    if (!blowed) chained = true;
    DropPart(center, false);
}

void FakeDropEnemyBaseGasCan::Update() {
    if (blowTimer < 0.f) return;
    blowTimer += Time::DeltaTime();
    // The small margin absorbs float rounding: a sum of 0.13995 already counts as 0.14 and does
    // not wait another frame.
    if (blowTimer + 1e-4f < BlowDelay) return;
    blowTimer = -1.f;
    Blow();
}

void FakeDropEnemyBaseGasCan::Blow() {
    const glm::vec3 pos = GetTransform().Position();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayExplosion(pos);
    Blast(pos);
    // Comes after Blast so the base's check sees who has just died.
    if (CarManager* cars = CarManager::Instance())
        if (EnemyBaseTarget* base = cars->CurrentEnemyBase()) base->CheckBaseChars();
    // The effect must leave the can before the can is switched off, or it would vanish with it.
    DropEffect::LeaveBehind(blowFxRoot, GetGameObject());
    GetGameObject()->SetActive(false);
}

void FakeDropEnemyBaseGasCan::Blast(glm::vec3 center) {
    touched.clear();
    handled.clear();
    Physics::OverlapSphere(center, BlastRadius,
                           LayerMask::Bit(LayerMask::BaseParts) | LayerMask::Bit(LayerMask::CarDriver),
                           touched);
    for (Collider* c : touched) {
        if (!c) continue;
        if (FakeDrop* drop = c->GetComponent<FakeDrop>()) {
            if (drop->Droped()) continue;
            drop->DropPartBlowBase(center);
            // The hit equals the health left, which drains the listener whatever its value.
            if (ShootListener* l = drop->Listener()) l->OnShotHitted(l->CurrentHp);
            continue;
        }
        auto* listener = c->GetComponent<ShootDriverListener>();
        CarDriverBase* driver = listener ? listener->Driver() : nullptr;
        // A character has a collider per body part: it is blown once, and the dead are left alone.
        if (!driver || driver->IsDead()) continue;
        if (std::find(handled.begin(), handled.end(), driver) != handled.end()) continue;
        driver->OnDriverBaseBlowed();
        // Recorded before the death check, so a survivor with several colliders in reach is still
        // hurt only once.
        handled.push_back(driver);
        // Asked again because the blow may leave the character alive; only the killed are counted
        // and thrown.
        if (!driver->IsDead()) continue;
        ++blastKills;
        driver->DropDriverBlow(center, ThrowForce);
    }
}

void FakeDropEnemyBaseGasCan::CleanDrop() {
    FakeDrop::CleanDrop();
    // Stops a burning fuse but leaves blowed set, so the can cannot be lit again.
    blowTimer = -1.f;
    DropEffect::PutBack(blowFxRoot, GetGameObject());
}

}  // namespace lf

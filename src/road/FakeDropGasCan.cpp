/*
 * Burns a short fuse and then damages the car the can is attached to. DropPart starts the timer,
 * Update advances it, and Blow deals the damage once and hides the can. The car is looked up
 * afresh at both ends of the fuse.
 */
#include "road/FakeDropGasCan.h"

#include <algorithm>

#include "crews/CarViewBase.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "road/DropEffect.h"
#include "ui/GemsCollect.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"

namespace lf {

void FakeDropGasCan::Start() {
    FakeDrop::Start();
    if (blowFxRoot) blowFxRoot->SetActive(false);
}

void FakeDropGasCan::DropPart(glm::vec3 /*carCenter*/, bool /*onFinish*/) {
    const CarViewBase* car = ConnectedToCar.Get();
    if (!car || car->IsCarDestroyed()) return;
    DropEffect::Show(blowFxRoot);
    blowTimer = 0.f;
}

void FakeDropGasCan::Update() {
    if (blowTimer < 0.f) return;
    // Scaled time: the fuse burns longer in slow motion.
    blowTimer += Time::DeltaTime();
    if (blowTimer + 1e-4f < BlowDelay) return;
    blowTimer = -1.f;
    Blow();
}

void FakeDropGasCan::Blow() {
    const glm::vec3 pos = GetTransform().Position();
    CarViewBase* car = ConnectedToCar.Get();
    // The car may have gone or been destroyed while the fuse burned; then only the effect remains,
    // without sound or damage.
    if (car && !car->IsCarDestroyed()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayExplosion(pos);
        const float hp = car->CurrentCarHP();
        // At least 1 and at most the health left: full 200, damageHp 0.5 and 30 left gives 30. The
        // inner max keeps the upper bound from falling below 1, as std::clamp requires.
        const float damage = std::clamp(car->FullCarHp() * damageHp, 1.f, std::max(hp, 1.f));
        car->DamageCar(damage);
        if (CarManager* cars = CarManager::Instance())
            if (CarBase* enemy = cars->CurrentCarEnemy()) enemy->CheckCarHp();
        if (GemsCollect* gems = GemsCollect::Instance()) gems->SpawnTextInWorld(pos, damage);
        blown = true;
    }
    // Detach the effect first; switching the can off would hide it too.
    DropEffect::LeaveBehind(blowFxRoot, GetGameObject());
    GetGameObject()->SetActive(false);
}

void FakeDropGasCan::CleanDrop() {
    FakeDrop::CleanDrop();
    blowTimer = -1.f;
    DropEffect::PutBack(blowFxRoot, GetGameObject());
}

}  // namespace lf

/*
 * Runs the shared firing pattern for a gun without a gunner: the car view sets cooldown and flight
 * time once at creation, and is asked again for its condition and damage as shots are fired.
 */
#include "crews/EnemyCarGunTurret.h"

#include "crews/CarViewBase.h"
#include "vehicles/VehicleView.h"

namespace lf {

void EnemyCarGunTurret::OnCarCreated(CarViewBase* view) {
    EnemyCarGunBase::OnCarCreated(view);
    fire.SetUp(view ? view->ShotCd() : 0.f, view ? view->ShotFlyTime() : 0.2f);
}

bool EnemyCarGunTurret::CanFire() const {
    const VehicleView* player = GunMountFire::PlayerView();
    const CarViewBase* own = currentCarView.Get();
    // Both cars being present and undestroyed is the whole condition, as there is no gunner to
    // check.
    return player && !player->IsCarDestroyed() && own && !own->IsCarDestroyed();
}

float EnemyCarGunTurret::ShotDamage() const {
    const CarViewBase* own = currentCarView.Get();
    return own ? own->GunDamage() : 0.f;
}

void EnemyCarGunTurret::StartBehaviour() {
    fire.StartBehaviour(*this, *this);
}

void EnemyCarGunTurret::StopBehaviour() {
    fire.StopBehaviour(*this);
}

void EnemyCarGunTurret::OnPlayedDead() {
    StopBehaviour();
}

void EnemyCarGunTurret::CleanCarView() {
    fire.Clean(*this);
}

void EnemyCarGunTurret::Update() {
    fire.Follow(GetTransform());
}

}  // namespace lf

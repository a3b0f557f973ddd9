/*
 * Ties the shared firing pattern to a gunner on a car: the view supplies cooldown, flight time and
 * damage, CanFire is asked around each shot, and Update turns the mount after the pivot.
 */
#include "crews/CharacterSocketGun.h"

#include "crews/CarDriverBase.h"
#include "crews/CarViewBase.h"
#include "vehicles/VehicleView.h"

namespace lf {

void CharacterSocketGun::OnCarCreated(CarViewBase* view, CarDriverBase* socketChar) {
    CharacterSocketBase::OnCarCreated(view, socketChar);
    fire.SetUp(view ? view->ShotCd() : 0.f, view ? view->ShotFlyTime() : 0.2f);
}

bool CharacterSocketGun::CanFire() const {
    const VehicleView* player = GunMountFire::PlayerView();
    const CarDriverBase* gunner = currentSocketChar.Get();
    // A missing player, view or gunner each means no; every null test has to stay ahead of the
    // call made on that pointer.
    return player && !player->IsCarDestroyed() && currentCarView && !currentCarView->IsCarDestroyed() &&
           gunner && !gunner->IsDroped();
}

float CharacterSocketGun::ShotDamage() const {
    return currentCarView ? currentCarView->GunDamage() : 0.f;
}

void CharacterSocketGun::StartBehaviour() {
    fire.StartBehaviour(*this, *this);
}

void CharacterSocketGun::StopBehaviour() {
    fire.StopBehaviour(*this);
}

void CharacterSocketGun::OnPlayedDead() {
    StopBehaviour();
}

void CharacterSocketGun::CleanCarView() {
    fire.Clean(*this);
}

void CharacterSocketGun::Update() {
    fire.Follow(GetTransform());
}

}  // namespace lf

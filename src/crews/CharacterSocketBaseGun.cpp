/*
 * Feeds the shared firing pattern with a base's tuning: setup draws the cooldown, start and stop
 * calls are passed on, and the pattern asks back through CanFire around each shot.
 */
#include "crews/CharacterSocketBaseGun.h"

#include "crews/CarDriverBase.h"
#include "platform/core/Random.h"
#include "vehicles/CameraController.h"
#include "vehicles/VehicleView.h"

namespace lf {

void CharacterSocketBaseGun::OnGunCreated(CarDriverBase* socketChar) {
    // No car is involved here, so the view stays null and code in this mount must not rely on it.
    CharacterSocketBase::OnCarCreated(nullptr, socketChar);
    fire.SetUp(Random::Range(GunConfig.gunShootCdMin, GunConfig.gunShootCdMax), ShotFlyTime);
}

bool CharacterSocketBaseGun::CanFire() const {
    const VehicleView* player = GunMountFire::PlayerView();
    const CarDriverBase* gunner = currentSocketChar.Get();
    if (!player || player->IsCarDestroyed() || !gunner || gunner->IsDroped()) return false;
    const CameraController* camera = CameraController::Instance();
    // Without a camera the answer is no, so the mount stays silent.
    return camera && camera->IsVisibleToCamera(&gunner->GetTransform());
}

void CharacterSocketBaseGun::StartBehaviour() {
    fire.StartBehaviour(*this, *this);
}

void CharacterSocketBaseGun::StopBehaviour() {
    fire.StopBehaviour(*this);
}

void CharacterSocketBaseGun::OnPlayedDead() {
    StopBehaviour();
}

void CharacterSocketBaseGun::CleanCarView() {
    fire.Clean(*this);
}

void CharacterSocketBaseGun::Update() {
    fire.Follow(GetTransform());
}

}  // namespace lf

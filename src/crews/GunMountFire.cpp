/*
 * Runs one routine on the owning component that waits out the cooldown, aims, damages the player
 * car and launches a visual bullet. The routine ends by itself once the host refuses, and only
 * another StartBehaviour brings it back. Following is a separate switch, so the mount can keep
 * turning while nothing is fired.
 */
#include "crews/GunMountFire.h"

#include "feedback/SoundManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenService.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleView.h"

namespace lf {

VehicleView* GunMountFire::PlayerView() {
    CarManager* cars = CarManager::Instance();
    CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
    return player ? player->MainCarView() : nullptr;
}

void GunMountFire::SetUp(float cd, float flight) {
    muzzles.HideAll();
    shootCd = cd;
    flyTime = flight;
}

bool GunMountFire::IsFiring(const Component& owner) const {
    return owner.IsRoutineRunning(routine);
}

void GunMountFire::StartBehaviour(Component& owner, Host& host) {
    if (const VehicleView* player = PlayerView(); player && fakeGun)
        fakeGun->LookAt(player->GetTransform().Position());
    // Set before the host is asked, so the mount follows the pivot even when firing is refused.
    isFollowing = true;
    Restart(owner, host);
}

void GunMountFire::Restart(Component& owner, Host& host) {
    // Stopping first keeps a repeated start from leaving two routines firing at once.
    owner.StopRoutine(routine);
    shootCdTimer = 0.f;
    if (!host.CanFire() || !owner.IsActiveAndEnabled()) return;
    routine = owner.StartRoutine(ShootRoutine(&owner, &host));
}

void GunMountFire::StopBehaviour(Component& owner) {
    Clean(owner);
    isFollowing = false;
}

void GunMountFire::Clean(Component& owner) {
    owner.StopRoutine(routine);
    shootCdTimer = 0.f;
    TweenService::Get().KillTweensOf(owner.GetGameObject());
}

Routine GunMountFire::ShootRoutine(Component* owner, Host* host) {
    // One routine for the whole fight: each pass is a restart of the pattern, so firing
    // allocates nothing after the first shot.
    for (;;) {
        // Summed frame steps fall a hair short of round numbers: allow for it.
        while (!isFirstShot && shootCdTimer + 1e-4f < shootCd) {
            // With a cooldown of 1 and steps of 0.25, the frame of the last shot already counts,
            // so the timer reaches 1 three frames later and the next shot falls on the fifth.
            shootCdTimer += Time::DeltaTime();
            co_await NextFrame();
        }
        // With a zero cooldown the loop above never waits, and this wait alone keeps the routine
        // from spinning forever within one frame.
        co_await NextFrame();
        // Checked again now: a car wrecked during the wait does not get its last shot off.
        const VehicleView* player = PlayerView();
        if (!player || !host->CanFire()) co_return;
        const glm::vec3 target =
            player->GetTransform().Position() + glm::vec3(0.f, 0.f, Random::Range(-AimJitterZ, AimJitterZ));
        if (fakeGun) fakeGun->LookAt(target);
        // Nothing sets this back to true, so a later restart waits the full cooldown before
        // firing.
        isFirstShot = false;
        StartBullet(*owner, target, host->ShotDamage());
        shootCdTimer = 0.f;
        // The hit just dealt may have changed the answer, so ask before waiting out another
        // cooldown.
        if (!host->CanFire()) co_return;
    }
}

void GunMountFire::StartBullet(Component& owner, glm::vec3 target, float damage) {
    Transform* muzzle = muzzles.Next();
    // Without muzzles the shot leaves from the owner's own position and still does its damage.
    const glm::vec3 from = muzzle ? muzzle->Position() : owner.GetTransform().Position();
    ++shotsFired;
    if (CarManager* cars = CarManager::Instance())
        if (CarBase* player = cars->CurrentCarPlayer()) player->CarShooted(damage, target);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEnemyGun(from);
    GameObject* parent = owner.GetGameObject()->Parent();
    bullets.Fire(_bulletLink, parent ? parent : owner.GetGameObject(), from, target, flyTime);
}

void GunMountFire::Follow(Transform& mount) const {
    if (!isFollowing || !fakeGun) return;
    // DeltaAngle takes the short way round: a mount at yaw 350 with the pivot at 10 is 20 degrees
    // off and moves to 354. Pitch and roll sink towards 0 by the same fifth.
    const glm::vec3 now = mount.LocalEulerAngles();
    const float yaw = fakeGun->LocalEulerAngles().y;
    const glm::vec3 next(now.x + FollowFactor * Mathf::DeltaAngle(now.x, 0.f),
                         now.y + FollowFactor * Mathf::DeltaAngle(now.y, yaw),
                         now.z + FollowFactor * Mathf::DeltaAngle(now.z, 0.f));
    mount.SetLocalEulerAngles(next);
}

}  // namespace lf

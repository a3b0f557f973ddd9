/*
 * Drives the boss's fight: a pivot turns it towards the player car while one long routine fires
 * its bursts. SetDriverConfig has to come first, as it builds the pivot and sets the cooldown;
 * StartBehaviour then turns on following and starts the routine. Aim is updated both by Update and
 * by each shot, which uses the returned point as its target. Wrecking the player, cleaning up and
 * DropDriver all end in Stop.
 */
#include "crews/CarDriverBigBoss.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenService.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleView.h"

namespace lf {

namespace {

CarBase* PlayerCar() {
    CarManager* cars = CarManager::Instance();
    return cars ? cars->CurrentCarPlayer() : nullptr;
}

}  // namespace

void CarDriverBigBoss::SetDriverConfig(const CarDriverConfig& config) {
    CarDriverBase::SetDriverConfig(config);
    muzzles.HideAll();
    // A configured cooldown of 4 s gives 2 s between bursts. This is taken again on each call,
    // while the pivot below is made once.
    shootCd = config.shootCd * 0.5f;
    if (fakeGun) return;
    // The pivot takes the boss's place; the two yaws cancel, so the boss keeps its facing.
    GameObject* parent = GetGameObject()->Parent();
    GameObject* pivot = parent ? parent->CreateChild("FakeGun") : nullptr;
    if (!pivot) return;
    fakeGun = &pivot->GetTransform();
    fakeGun->SetLocalPosition(glm::vec3(0.f));
    GetTransform().SetParent(fakeGun, false);
    GetTransform().SetLocalEulerAngles({0.f, BodyYaw, 0.f});
    fakeGun->SetLocalEulerAngles({0.f, PivotYaw, 0.f});
}

void CarDriverBigBoss::Update() {
    CarDriverBase::Update();
    if (isFollowing) LookAtCarPos();
}

// The returned point is the jittered target itself, not where the pivot faces, so shots go to the
// car even while the turn lags behind. Without a player view it is the boss's own position.
glm::vec3 CarDriverBigBoss::LookAtCarPos() {
    CarBase* player = PlayerCar();
    const VehicleView* view = player ? player->MainCarView() : nullptr;
    if (!view) return GetTransform().Position();
    const glm::vec3 target =
        view->GetTransform().Position() + glm::vec3(0.f, 0.f, Random::Range(-AimJitterZ, AimJitterZ));
    if (!fakeGun) return target;
    const glm::vec3 d = target - fakeGun->Position();
    // Straight above or below the pivot there is no direction to turn to, so the yaw is left
    // alone.
    if (d.x * d.x + d.z * d.z < 1e-8f) return target;
    // Yaw only: +z turned towards +x is a positive turn about y.
    const glm::quat look = glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0.f, 1.f, 0.f));
    // Each call closes a fifth of the remaining angle: 100 degrees off becomes 80, then 64.
    fakeGun->SetRotation(glm::slerp(fakeGun->Rotation(), look, AimFactor));
    return target;
}

void CarDriverBigBoss::StartBehaviour() {
    LookAtCarPos();
    isFollowing = true;
    StartBursts();
}

// Stops the old routine first, so two never fire side by side. An unseen boss on a base gets no
// routine here, though it goes on following the player.
void CarDriverBigBoss::StartBursts() {
    StopRoutine(burstRoutine);
    shootCdTimer = 0.f;
    if (IsDroped() || IsDead()) {
        Stop();
        return;
    }
    if (CurrentDriverConfig.OnBase) {
        const CameraController* camera = CameraController::Instance();
        if (!camera || !camera->IsVisibleToCamera(&GetTransform())) return;
    }
    if (!IsActiveAndEnabled()) return;
    burstRoutine = StartRoutine(BurstRoutine());
}

Routine CarDriverBigBoss::BurstRoutine() {
    // One routine for the fight: each pass is one burst and the restart after it.
    for (;;) {
        // The first burst skips this wait. The small slack keeps summed frame times that fall a
        // hair short from costing an extra frame.
        while (!isFirstShot && shootCdTimer + 1e-4f < shootCd) {
            shootCdTimer += Time::DeltaTime();
            co_await NextFrame();
        }
        co_await NextFrame();
        isFirstShot = false;
        ++burstsFired;
        // Ten shots at 0.1 s take about a second. Death is looked at after the burst; Stop cuts it
        // short.
        for (int i = 0; i < BurstShots; ++i) {
            StartBullet(LookAtCarPos());
            co_await Seconds(ShotGap);
        }
        co_await NextFrame();
        shootCdTimer = 0.f;
        // Does the clean-up of Stop inline, because the routine ends itself with co_return.
        if (IsDroped() || IsDead()) {
            isFollowing = false;
            TweenService::Get().KillTweensOf(GetGameObject());
            co_return;
        }
        // On a base the boss only goes on while it can be seen; the base does not start it again.
        if (CurrentDriverConfig.OnBase) {
            const CameraController* camera = CameraController::Instance();
            if (!camera || !camera->IsVisibleToCamera(&GetTransform())) co_return;
        }
    }
}

// Damage lands at once, and the bullet fired at the end only shows it. With no muzzle, the shot
// starts from the boss's own position.
void CarDriverBigBoss::StartBullet(glm::vec3 target) {
    Transform* muzzle = muzzles.Next();
    const glm::vec3 from = muzzle ? muzzle->Position() : GetTransform().Position();
    ++shotsFired;
    if (CarBase* player = PlayerCar()) player->CarShooted(CurrentDriverConfig.shootDamage, target);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEnemyGun(from);
    // Beside the pivot rather than under it, so a bullet's path does not swing with the aim.
    GameObject* parent = fakeGun ? fakeGun->GetGameObject()->Parent() : GetGameObject()->Parent();
    bullets.Fire(_bulletLink, parent ? parent : GetGameObject(), from, target, BulletFlyTime);
}

void CarDriverBigBoss::Stop() {
    StopRoutine(burstRoutine);
    shootCdTimer = 0.f;
    TweenService::Get().KillTweensOf(GetGameObject());
    isFollowing = false;
}

void CarDriverBigBoss::OnPlayedDead() {
    Stop();
}

void CarDriverBigBoss::OnCleanDriver() {
    Stop();
}

// Firing and following end before the body goes to physics, so a thrown boss neither shoots nor
// turns.
void CarDriverBigBoss::DropDriver(DriverDropType type) {
    Stop();
    CarDriverBase::DropDriver(type);
}

}  // namespace lf

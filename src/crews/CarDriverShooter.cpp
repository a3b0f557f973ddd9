/*
 * Lets a character fire single shots at the player car on a cooldown. StartBehaviour starts one
 * routine that waits, plays the shoot animation, fires and repeats for as long as CanShoot holds.
 * StopShooting ends it and resets the timer, and it runs before each start, when the player is
 * wrecked and before a drop.
 */
#include "crews/CarDriverShooter.h"

#include "crews/CharacterAnimator.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleView.h"
#include "weapons/BulletBase.h"

namespace lf {

namespace {

CarBase* PlayerCar() {
    CarManager* cm = CarManager::Instance();
    return cm ? cm->CurrentCarPlayer() : nullptr;
}

}  // namespace

// Needs a player car whose view exists and is not destroyed; a missing manager, car or view all
// count as no target.
bool CarDriverShooter::CanShoot() const {
    if (CurrentDriverConfig.IsDroped) return false;
    CarBase* player = PlayerCar();
    VehicleView* view = player ? player->MainCarView() : nullptr;
    return view && !view->IsCarDestroyed();
}

bool CarDriverShooter::IsShooting() const {
    return IsRoutineRunning(shootRoutine);
}

void CarDriverShooter::StopShooting() {
    StopRoutine(shootRoutine);
    // Until the first shot the timer gets a head start: with a lead of 0.5 and a cooldown of 2 s
    // it begins at 1, leaving 1 s to wait. Later restarts wait the full cooldown.
    shootCdTimer = isFirstShot ? FirstShotLead * CurrentDriverConfig.shootCd : 0.f;
}

void CarDriverShooter::StartBehaviour() {
    StopShooting();
    if (!CanShoot() || !IsActiveAndEnabled()) return;
    shootRoutine = StartRoutine(ShootRoutine());
}

void CarDriverShooter::OnPlayedDead() {
    StopShooting();
}

void CarDriverShooter::DropDriver(DriverDropType type) {
    StopShooting();
    CarDriverBase::DropDriver(type);
}

Routine CarDriverShooter::ShootRoutine() {
    for (;;) {
        // A little slack: summed frame times fall a hair short of round numbers.
        while (shootCdTimer + 1e-4f < CurrentDriverConfig.shootCd) {
            co_await NextFrame();
            shootCdTimer += Time::DeltaTime();
        }
        // Cleared before the aiming pause, so being stopped while aiming already uses up the head
        // start.
        isFirstShot = false;
        if (_driverAnimator) _driverAnimator->SetTrigger(CharacterAnimator::ShootTrigger);
        // The pause adds to the cooldown, as the timer restarts only after the shot. Stopping the
        // routine here cancels the shot.
        co_await Seconds(AimSeconds);
        Fire();
        shootCdTimer = 0.f;
        if (!CanShoot()) co_return;
    }
}

void CarDriverShooter::Fire() {
    CarBase* player = PlayerCar();
    // The car may have gone during the aiming pause, after CanShoot was last asked.
    if (!player) return;
    // The spread is wider along z, up to 2 either way against 0.5 in x and y. Damage and bullet
    // share this one point, so the hit shows where it counted.
    const glm::vec3 target =
        player->GetTransform().Position() +
        glm::vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-2.f, 2.f));
    ++shotsFired;
    // Damage lands now; the bullet below only shows it.
    player->CarShooted(CurrentDriverConfig.shootDamage, target);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEnemyGun(shootPos ? shootPos->Position() : GetTransform().Position());

    GameObject* parent = GetGameObject()->Parent();
    bullets.Fire(_bulletLink, parent ? parent : GetGameObject(),
                 shootPos ? shootPos->Position() : GetTransform().Position(), target, ShotFlyTime);
}

}  // namespace lf

/*
 * Player input, encounter events and incoming damage all end up here as lane motion, gun aim and
 * shots. Releasing fire leads through SetIsDodging and StartPushMotion to two parallel routines,
 * one for the lane position and one for the body's yaw; the lane routine also advances
 * CurrentState, which CarPushed reads to tell a counter from a plain hit. Aiming turns an
 * invisible-to-the-player-logic pair of transforms in sequence, the aim root first and the gun
 * root after it. CanShoot links Fire, which clears it, to ShotCooldownRoutine, which sets it
 * again. Each routine handle is stopped before it is reused, so two motions do not write the same
 * value.
 */
#include "vehicles/CarPlayer.h"

#include <cmath>

#include "core/LevelManager.h"
#include "core/LevelSummary.h"
#include "core/RemoteGameConfig.h"
#include "crews/CarViewBase.h"
#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "feedback/VibroController.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/road/LaneRunner.h"
#include "platform/tween/TweenService.h"
#include "ui/GUIScreenManager.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarManager.h"
#include "vehicles/CursorManager.h"
#include "vehicles/PlayerInputManager.h"
#include "vehicles/PlayerOffsetConfig.h"
#include "weapons/GunBase.h"

namespace lf {

namespace {

// Normalised lerp: the offset curves may overshoot past 0..1.
glm::quat LerpRotation(glm::quat a, glm::quat b, float t) {
    // A quaternion and its negative are the same rotation, so flipping the sign makes the blend
    // take the shorter way round.
    if (glm::dot(a, b) < 0.f) b = -b;
    glm::quat q = a * (1.f - t) + b * t;
    const float len = glm::length(q);
    // Dividing by a length near zero would give an unusable rotation, so the target is returned
    // instead.
    return len > 1e-6f ? q / len : b;
}

// Pitch in [0, 360) limited to at most MaxGunPitch up or down.
float LimitPitch(float pitch) {
    // Wrapping first turns a small upward pitch such as -10 into 350, which the upper branch then
    // handles. With a limit of 30, 350 stays 350, 300 becomes 330 and 50 becomes 30.
    pitch = Mathf::Repeat(pitch, 360.f);
    if (pitch > 180.f) return Mathf::Clamp(pitch, 360.f - CarPlayer::MaxGunPitch, 360.f);
    return Mathf::Clamp(pitch, 0.f, CarPlayer::MaxGunPitch);
}

// An empty curve in the scene moves linearly rather than not at all.
float Eval(const AnimationCurve& curve, float t) {
    return curve.KeyCount() ? curve.Evaluate(t) : t;
}

LevelSummary* Summary() {
    return LevelSummary::Current();
}

}  // namespace

void CarPlayer::OnEnable() {
    CarBase::OnEnable();
    // The handler captures this, so the subscription must be dropped in OnDisable, before the
    // component can go away.
    shootSubscription =
        PlayerInputManager::OnShootActivated.Subscribe([this](bool s) { OnShootActivated(s); });
}

void CarPlayer::OnDisable() {
    shootSubscription.Reset();
    CarBase::OnDisable();
}

void CarPlayer::Update() {
    if (CameraController* camera = CameraController::Instance())
        camera->UpdateFollowCamera(GetTransform(), RunnerSpeedEvaluate());
}

bool CarPlayer::IsDodgeOn() {
    return RemoteGameConfig::Current().IsDodgeOn == 1;
}

float CarPlayer::CurrentLaneX() const {
    return laneRunner ? laneRunner->X : 0.f;
}

void CarPlayer::SetLaneX(float x) {
    if (laneRunner) laneRunner->X = x;
}

CarViewBase* CarPlayer::PlayerView() const {
    // Gives null both when there is no view and when the view is of another kind, so callers check
    // the result before using it.
    return dynamic_cast<CarViewBase*>(MainCarView());
}

const PlayerOffsetConfig* CarPlayer::Config(OffsetType type) const {
    if (const CarManager* cars = CarManager::Instance())
        for (const PlayerOffsetConfig& c : cars->OffsetConfigs())
            if (c.type == type) return &c;
    // A type without an entry gets a shared default one, which is why callers can read the result
    // without a null check.
    static const PlayerOffsetConfig none;
    return &none;
}

void CarPlayer::StartFollow() {
    CarBase::StartFollow();
    if (CameraController* camera = CameraController::Instance()) camera->SetCameraFollow(true);
}

void CarPlayer::CleanCars() {
    CarViewBase* view = PlayerView();
    if (view) {
        // Tweens and routines stop before the base clean-up. The yaw tween's callbacks hold a raw
        // pointer to the aim root, which must not be used once the car is gone.
        TweenService::Get().KillTweensOf(view->GetGameObject());
        if (Transform* aim = view->FakeGunRoot()) TweenService::Get().KillTweensOf(aim->GetGameObject());
    }
    StopRoutine(shotCooldown);
    StopRoutine(offsetRoutine);
    StopRoutine(rotationRoutine);
    CarBase::CleanCars();
}

void CarPlayer::PlayBeforeShotSound() {
    const CarViewBase* view = PlayerView();
    if (GunBase* gun = view ? view->CurrentSelectedGun() : nullptr) gun->PlayBeforeShotSound();
}

void CarPlayer::OnLevelStarted(float /*delay*/, bool /*firstCar*/) {
    // The None entry holds the lane position for normal driving. This motion is one-way, so the
    // return position passed as the third argument is not used.
    const PlayerOffsetConfig* none = Config(OffsetType::None);
    StartOffset(CurrentLaneX(), none->offsetX, none->offsetX, none->fullTime, OffsetType::None);
    TweenAimYaw(RestAimYaw, AimTweenSeconds);
    SetCanPlayerShootWithGun(true);
    CurrentState = PlayerCarState::None;
}

void CarPlayer::OnEnemyCarDestroyed() {
    OnPlayerCarFinish();
}

void CarPlayer::OnPlayerCarFinish() {
    const PlayerOffsetConfig* none = Config(OffsetType::None);
    StartOffset(CurrentLaneX(), 0.f, 0.f, none->fullTime, OffsetType::None);
    CarViewBase* view = PlayerView();
    if (view) {
        view->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        if (Transform* aim = view->FakeGunRoot()) {
            // 270 is the same heading as RestAimYaw, and from there up to 360 is a quarter turn
            // that brings the gun back to straight ahead in local yaw.
            aim->SetLocalEulerAngles({0.f, 270.f, 0.f});
            TweenAimYaw(360.f, AimTweenSeconds);
        }
    }
    SetCanPlayerShootWithGun(false);
    if (GunBase* gun = view ? view->CurrentSelectedGun() : nullptr) gun->StopGun();
}

// Only the release matters here. PlayerInputManager raises the event on a change of the pressed
// state, so a finger lifted before the arming delay has run out raises nothing and starts no
// dodge.
void CarPlayer::OnShootActivated(bool shooting) {
    if (shooting) return;
    // A wreck does not dodge (the finger may still be lifted after the level failed).
    if (const CarViewBase* view = PlayerView(); !view || view->IsCarDestroyed()) return;
    const CarManager* cars = CarManager::Instance();
    const CarBase* enemy = cars ? cars->CurrentCarEnemy() : nullptr;
    if (!enemy || enemy->IsAllCarsDestroyed()) return;
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    if (config && config->CurrentCarType == CarType::BoostersCar) return;
    SetIsDodging(true);
}

void CarPlayer::SetIsDodging(bool value) {
    // Also blocks a new dodge while a dodge or a hit knock is still playing, since StartPushMotion
    // sets the flag for both.
    if (value == isDodging) return;
    isDodging = value;
    if (value && IsDodgeOn()) {
        const LevelManager* levels = LevelManager::Instance();
        const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
        // A missing level config counts as a level still in progress, so the dodge plays.
        if (!config || !config->IsLevelComplete) {
            StartPushMotion(OffsetType::Dodge);
            if (LevelSummary* summary = Summary()) summary->IncHeroDodgesCount();
        }
    }
    CurrentState = value ? PlayerCarState::Dodge : PlayerCarState::None;
}

void CarPlayer::StartPushMotion(OffsetType type) {
    const PlayerOffsetConfig* cfg = Config(type);
    // Set here as well because a hit arrives without going through SetIsDodging. Without it the
    // SetIsDodging(false) at the end of the lane motion would return early and leave CurrentState
    // as it was.
    isDodging = true;
    const float x0 = CurrentLaneX();
    // The outward target is relative to the present lane position, but the return target is
    // absolute. From 1.0 with an offset of 0.5 the car goes to 1.5, then to the None entry's
    // offsetX, even if that is not 1.0.
    StartOffset(x0, x0 + cfg->offsetX, Config(OffsetType::None)->offsetX, cfg->fullTime, type);

    StopRoutine(rotationRoutine);
    CarViewBase* view = PlayerView();
    if (!view) return;
    const float a = Random::Range(cfg->rotateYMin, cfg->rotateYMax);
    const glm::quat q0 = view->GetTransform().LocalRotation();
    glm::vec3 e = view->GetTransform().LocalEulerAngles();
    // A dodge and a hit yaw in opposite directions: a roll of 10 adds 10 degrees for a dodge and
    // takes 10 away for a hit.
    e.y += type == OffsetType::Dodge ? a : -a;
    rotationRoutine = StartRoutine(
        RotationRoutine(q0, QuatFromEuler(e), glm::quat(1.f, 0.f, 0.f, 0.f), cfg->fullTime, type));
}

void CarPlayer::StartOffset(float x0, float x1, float xr, float duration, OffsetType type) {
    StopRoutine(offsetRoutine);
    offsetRoutine = StartRoutine(OffsetRoutine(x0, x1, xr, duration, type));
}

Routine CarPlayer::OffsetRoutine(float x0, float x1, float xr, float duration, OffsetType type) {
    const bool twoWay = type == OffsetType::Dodge || type == OffsetType::Hit;
    // Dodge and Hit split the time between going out and coming back, so 0.6 seconds gives 0.3
    // each way. Other types spend it all on one move.
    const float half = twoWay ? duration * 0.5f : duration;
    const PlayerOffsetConfig* cfg = Config(type);
    float t = 0.f;
    // Time is added after the test, so the last step can evaluate the curve slightly past 1. A
    // zero duration skips the loop, which also avoids dividing by zero.
    while (half > 0.f && t <= half) {
        co_await NextFrame();
        t += Time::DeltaTime();
        SetLaneX(Mathf::LerpUnclamped(x0, x1, Eval(cfg->forwardX, t / half)));
    }
    if (!twoWay) {
        if (half <= 0.f) SetLaneX(x1);
        co_return;
    }
    t = 0.f;
    // The counter window opens here, when the car starts back, and stays open until
    // SetIsDodging(false) below. A push during the outward half is an ordinary hit.
    if (type == OffsetType::Dodge) CurrentState = PlayerCarState::Counter;
    while (half > 0.f && t <= half) {
        co_await NextFrame();
        t += Time::DeltaTime();
        SetLaneX(Mathf::LerpUnclamped(x1, xr, Eval(cfg->backX, t / half)));
    }
    // Removes whatever overshoot the last curve step left, so the return ends exactly on its
    // target.
    SetLaneX(xr);
    SetIsDodging(false);
}

Routine CarPlayer::RotationRoutine(glm::quat q0, glm::quat q1, glm::quat qr, float duration,
                                   OffsetType type) {
    const float half = duration * 0.5f;
    const PlayerOffsetConfig* cfg = Config(type);
    // The first phase turns from the starting rotation to the yawed one, the second from there to
    // the resting one. Both use the forwardY curve.
    for (int phase = 0; phase < 2 && half > 0.f; ++phase) {
        const glm::quat from = phase == 0 ? q0 : q1;
        const glm::quat to = phase == 0 ? q1 : qr;
        float t = 0.f;
        while (t <= half) {
            co_await NextFrame();
            t += Time::DeltaTime();
            // The view is looked up again after every wait, because it may have changed or gone
            // while the routine slept.
            if (VehicleView* view = MainCarView())
                view->GetTransform().SetLocalRotation(LerpRotation(from, to, Eval(cfg->forwardY, t / half)));
        }
    }
    if (VehicleView* view = MainCarView()) view->GetTransform().SetLocalRotation(qr);
}

void CarPlayer::CarPushed(float damage) {
    CarViewBase* view = PlayerView();
    if (!view || view->IsCarDestroyed()) return;
    // The knock plays for a counter too. It replaces a running dodge but does not itself write
    // CurrentState, so the test below can still see Counter.
    StartPushMotion(OffsetType::Hit);
    CameraController* camera = CameraController::Instance();
    LevelSummary* summary = Summary();
    if (CurrentState == PlayerCarState::Counter) {
        const CarManager* cars = CarManager::Instance();
        CarBase* enemy = cars ? cars->CurrentCarEnemy() : nullptr;
        // With no enemy view of this kind nothing is damaged, but the push still counts as
        // countered and the player takes no damage.
        if (auto* enemyView = enemy ? dynamic_cast<CarViewBase*>(enemy->MainCarView()) : nullptr) {
            enemyView->DamageCar(view->PushDamage());
            // A counter that empties the enemy wrecks it now, not at the next bullet.
            enemy->CheckCarHp();
        }
        view->OnCarRoadPush();
        if (summary) summary->IncHeroContrAttacksCount();
        if (LevelManager* levels = LevelManager::Instance()) levels->DisplayPerfect(PerfectType::Countered);
        if (camera) camera->HitPlayerCar(true);
        return;
    }
    if (summary) summary->IncEnemySuccessAttacksCount();
    if (camera) camera->HitPlayerCar(false);
    // DamageCar's result decides the outcome: true fails the level, false leaves the car driving
    // with only the road-push reaction.
    if (view->DamageCar(damage)) {
        FailLevel();
    } else {
        view->OnCarRoadPush();
    }
}

void CarPlayer::CarShooted(float damage, glm::vec3 /*pos*/) {
    CarViewBase* view = PlayerView();
    if (!view || view->IsCarDestroyed()) return;
    if (view->DamageCar(damage)) FailLevel();
}

void CarPlayer::FailLevel() {
    // Listeners are told before the view is stopped and wrecked and before the failure screen is
    // requested.
    OnPlayedDead.Invoke();
    if (CursorManager* cursor = CursorManager::Instance()) cursor->EnableCursor(false);
    if (CarViewBase* view = PlayerView()) {
        view->StopBehaviour();
        view->DestroyCar();
        if (laneRunner) laneRunner->Follow = false;
        view->DropAllParts(false, true);
        view->DropCharacters(DriverDropType::Car);
    } else if (laneRunner) {
        // Lane following has to end even when there is no view to wreck.
        laneRunner->Follow = false;
    }
    if (CameraController* camera = CameraController::Instance()) camera->SetCameraFollow(false);
    if (GUIScreenManager* screens = GUIScreenManager::Instance())
        screens->ShowScreenWithId(ScreenId::LevelFailed);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(SoundKeys::Crush, false, GetTransform().Position());
    VibroController::PlayVibro(HapticPattern::HeavyImpact);
}

void CarPlayer::MovePlayerGun(glm::vec3 point) {
    AimAt(point);
}

void CarPlayer::AimAt(glm::vec3 point) {
    const CarViewBase* view = PlayerView();
    Transform* aim = view ? view->FakeGunRoot() : nullptr;
    if (!aim) return;
    // The aim root snaps to the point at once and without a pitch limit; the limit and the
    // smoothing apply only to the gun root.
    aim->LookAt(point);
    UpdateGunRoot();
}

void CarPlayer::UpdateGunRoot() {
    const CarViewBase* view = PlayerView();
    Transform* aim = view ? view->FakeGunRoot() : nullptr;
    Transform* gun = view ? view->GunRoot() : nullptr;
    if (!aim || !gun) return;
    const glm::vec3 e = aim->LocalEulerAngles();
    const glm::quat target = QuatFromEuler({LimitPitch(e.x), e.y, 0.f});
    // Each call closes a fifth of the remaining angle: a gap of 10 degrees becomes 8, then 6.4.
    // The step is per call, not per second, so the gun follows faster when aims come more often.
    gun->SetLocalRotation(glm::slerp(gun->LocalRotation(), target, GunFollow));
}

void CarPlayer::TweenAimYaw(float yaw, float seconds) {
    const CarViewBase* view = PlayerView();
    Transform* aim = view ? view->FakeGunRoot() : nullptr;
    if (!aim) return;
    GameObject* go = aim->GetGameObject();
    TweenService& tweens = TweenService::Get();
    // The old tween must go before the start yaw is read, or two tweens would write the same
    // angle.
    tweens.KillTweensOf(go);
    const float from = aim->LocalEulerAngles().y;
    tweens
        .Value(from, yaw, seconds,
               [this, aim](float y) {
                   // The angles are read afresh on each step so that only yaw is overwritten and a
                   // pitch set by AimAt in the meantime is kept.
                   glm::vec3 e = aim->LocalEulerAngles();
                   e.y = y;
                   aim->SetLocalEulerAngles(e);
                   UpdateGunRoot();
               })
        .SetTarget(go)
        .OnComplete([this, aim] {
            // Fractional steps leave a small gap, so the gun root is set directly at the end.
            const CarViewBase* v = PlayerView();
            Transform* gun = v ? v->GunRoot() : nullptr;
            if (!gun) return;
            // The rest pose, within the gun's pitch limit like every other aim.
            const glm::vec3 e = aim->LocalEulerAngles();
            gun->SetLocalRotation(QuatFromEuler({LimitPitch(e.x), e.y, e.z}));
        });
}

void CarPlayer::SetCanPlayerShootWithGun(bool value) {
    if (value == canPlayerShootWithGun) return;
    StopRoutine(shotCooldown);
    canPlayerShootWithGun = value;
    // Must be set before the routine starts. If it were still false, the routine would serve a
    // full cooldown before the first shot.
    CanShoot = value;
    if (value) shotCooldown = StartRoutine(ShotCooldownRoutine());
}

// Runs until its handle is stopped. While a shot is available it checks once a frame; after Fire
// clears CanShoot it plays the sound, waits ShotCd and allows the next shot. With a ShotCd of 0.5,
// shots are at least about half a second apart.
Routine CarPlayer::ShotCooldownRoutine() {
    while (true) {
        if (CanShoot) {
            co_await NextFrame();
            continue;
        }
        PlayBeforeShotSound();
        const CarViewBase* view = PlayerView();
        co_await Seconds(view ? view->ShotCd() : 0.f);
        CanShoot = true;
    }
}

void CarPlayer::PlayerHit(ShootHitType type, glm::vec3 pos, ShootListener* listener, bool target) {
    // Aiming comes before the cooldown checks, so the gun keeps tracking the point between shots.
    AimAt(pos);
    switch (type) {
        case ShootHitType::None:
            // A point with no target behind it still gets a bullet, but with no listener to
            // receive the hit.
            if (!target && CanShoot) Fire(pos, nullptr, ShootHitType::None);
            break;
        case ShootHitType::CarHit:
        case ShootHitType::BaseHit:
            if (target && CanShoot) Fire(pos, listener, type);
            break;
        case ShootHitType::CarDriver:
        case ShootHitType::BaseDriver:
            // Driver hits fire whatever the target flag says, unlike hits on parts.
            if (CanShoot) Fire(pos, listener, type);
            break;
    }
}

void CarPlayer::Fire(glm::vec3 point, ShootListener* listener, ShootHitType type) {
    if (CarViewBase* view = PlayerView()) view->StartCurrentGunBullet(point, listener, type, true);
    // This is the signal ShotCooldownRoutine waits for, and it also holds back further shots in
    // the same frame.
    CanShoot = false;
}

}  // namespace lf

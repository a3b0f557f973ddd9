#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "vehicles/CarBase.h"

namespace lf {

class CarViewBase;
struct PlayerOffsetConfig;

// The player's car: keeps its lane, dodges when firing stops (a dodge's return half counters a
// push), takes the knock of pushes, points its gun at the aim (never more than 30 degrees up or
// down), fires on the gun's cooldown and fails the level when wrecked. Drives the follow camera.
class CarPlayer : public CarBase {
public:
    static constexpr float MaxGunPitch = 30.f;
    static constexpr float RestAimYaw = -90.f;
    static constexpr float AimTweenSeconds = 1.f;
    static constexpr float GunFollow = 0.2f;

    // The player car was wrecked.
    static inline Event<> OnPlayedDead;

    PlayerCarState CurrentState = PlayerCarState::None;

    bool IsDodging() const { return isDodging; }
    void SetIsDodging(bool value);
    bool CanPlayerShootWithGun() const { return canPlayerShootWithGun; }
    void SetCanPlayerShootWithGun(bool value);
    static bool IsDodgeOn();
    float CurrentLaneX() const;
    CarViewBase* PlayerView() const;

    void StartFollow() override;
    void CleanCars() override;
    void PlayBeforeShotSound() override;
    void OnLevelStarted(float delay, bool firstCar) override;
    void OnEnemyCarDestroyed() override;
    void OnPlayerCarFinish() override;
    void CarPushed(float damage) override;
    void CarShooted(float damage, glm::vec3 pos) override;
    void MovePlayerGun(glm::vec3 point) override;
    void PlayerHit(ShootHitType type, glm::vec3 pos, ShootListener* listener, bool target) override;

    void OnShootActivated(bool shooting);
    // Aims the gun's aim root at a point and lets the visible gun follow.
    void AimAt(glm::vec3 point);
    // Turns the aim root's local yaw to `yaw` over `seconds`.
    void TweenAimYaw(float yaw, float seconds);
    void FailLevel();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const PlayerOffsetConfig* Config(OffsetType type) const;
    void StartPushMotion(OffsetType type);
    void UpdateGunRoot();
    void Fire(glm::vec3 point, ShootListener* listener, ShootHitType type);
    void StartOffset(float x0, float x1, float xr, float duration, OffsetType type);
    Routine OffsetRoutine(float x0, float x1, float xr, float duration, OffsetType type);
    Routine RotationRoutine(glm::quat q0, glm::quat q1, glm::quat qr, float duration, OffsetType type);
    Routine ShotCooldownRoutine();
    void SetLaneX(float x);

    bool isDodging = false;
    bool canPlayerShootWithGun = false;
    RoutineHandle shotCooldown;
    RoutineHandle offsetRoutine;
    RoutineHandle rotationRoutine;
    Subscription shootSubscription;
};

}  // namespace lf

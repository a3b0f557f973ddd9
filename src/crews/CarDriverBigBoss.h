#pragma once
#include <glm/vec3.hpp>

#include "crews/CarDriverBase.h"
#include "crews/MuzzleCycle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "weapons/EnemyBullets.h"

namespace lf {

class BulletBase;
class Transform;

// The boss: it turns on a pivot to keep facing the player car and fires bursts of ten shots, a
// tenth of a second apart, from its muzzles in turn. The first burst comes at once, every later
// one half of the configured cooldown after the previous one ended. On a base it only starts
// while the camera can see it.
class CarDriverBigBoss : public CarDriverBase {
public:
    static constexpr int BurstShots = 10;
    static constexpr float ShotGap = 0.1f;
    static constexpr float BulletFlyTime = 0.1f;
    static constexpr float AimJitterZ = 1.5f;
    static constexpr float AimFactor = 0.2f;
    // The boss's yaw under its pivot and the pivot's own: together the boss keeps its facing.
    static constexpr float BodyYaw = -90.f;
    static constexpr float PivotYaw = 90.f;

    // Set in the scene.
    MuzzleCycle muzzles;
    Template<BulletBase> _bulletLink;

    void SetDriverConfig(const CarDriverConfig& config) override;
    void OnPlayedDead() override;
    void OnCleanDriver() override;
    void StartBehaviour() override;
    void DropDriver(DriverDropType type) override;

    void Stop();
    // Turns the pivot a fifth of the way towards a jittered point on the player car; that point.
    glm::vec3 LookAtCarPos();

    Transform* FakeGun() const { return fakeGun; }
    float ShootCd() const { return shootCd; }
    float ShootCdTimer() const { return shootCdTimer; }
    bool IsFollowing() const { return isFollowing; }
    bool IsFiring() const { return IsRoutineRunning(burstRoutine); }
    int BurstsFired() const { return burstsFired; }
    int ShotsFired() const { return shotsFired; }
    const EnemyBullets& Bullets() const { return bullets; }

protected:
    void Update() override;

private:
    void StartBursts();
    Routine BurstRoutine();
    void StartBullet(glm::vec3 target);

    EnemyBullets bullets;
    RoutineHandle burstRoutine;
    Transform* fakeGun = nullptr;
    float shootCd = 0.f;
    float shootCdTimer = 0.f;
    int burstsFired = 0;
    int shotsFired = 0;
    bool isFollowing = false;
    bool isFirstShot = true;
};

}  // namespace lf

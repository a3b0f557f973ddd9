#pragma once
#include <vector>

#include "crews/CarDriverBase.h"
#include "weapons/EnemyBullets.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace lf {

class BulletBase;
class Transform;

// A gunner that shoots the player car every shootCd (+0.5 s of aiming) while the fight lasts. The
// first shot comes early, after a tenth of the cooldown. Damage lands at once; the bullet is only
// a visual.
class CarDriverShooter : public CarDriverBase {
public:
    static constexpr float AimSeconds = 0.5f;
    static constexpr float FirstShotLead = 0.9f;  // the first wait starts this far into the cooldown
    static constexpr float ShotFlyTime = 0.2f;

    // Set in the scene.
    Transform* shootPos = nullptr;
    Template<BulletBase> _bulletLink;

    void OnPlayedDead() override;
    void StartBehaviour() override;
    void DropDriver(DriverDropType type) override;

    bool IsShooting() const;
    float ShootCdTimer() const { return shootCdTimer; }
    int ShotsFired() const { return shotsFired; }

protected:
    void StopShooting();

private:
    Routine ShootRoutine();
    bool CanShoot() const;
    void Fire();
    EnemyBullets bullets;
    RoutineHandle shootRoutine;
    float shootCdTimer = 0.f;
    int shotsFired = 0;
    bool isFirstShot = true;
};

}  // namespace lf

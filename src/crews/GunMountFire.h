#pragma once
#include <glm/vec3.hpp>

#include "crews/MuzzleCycle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "weapons/EnemyBullets.h"

namespace lf {

class BulletBase;
class Component;
class Transform;
class VehicleView;

// The firing pattern every mounted enemy gun shares (a car gunner's mount, a base gunner's mount,
// an unmanned turret): point the pivot at the player car with a little jitter, fire one shot,
// wait the cooldown, go again while the mount's condition holds. The damage lands the moment the
// shot is fired; the bullet is only a visual. The visible gun swings after the pivot in yaw.
//
// The owning component keeps one of these, answers the two questions of Host, runs Follow from
// its Update and forwards its start and stop calls.
class GunMountFire {
public:
    static constexpr float AimJitterZ = 1.5f;
    static constexpr float FollowFactor = 0.2f;

    class Host {
    public:
        // Checked when firing starts and before every further shot.
        virtual bool CanFire() const = 0;
        // Read when a shot is fired.
        virtual float ShotDamage() const = 0;

    protected:
        ~Host() = default;
    };

    // Set in the scene: the aiming pivot, pointed straight at the target, and the muzzles.
    Transform* fakeGun = nullptr;
    MuzzleCycle muzzles;
    Template<BulletBase> _bulletLink;

    // Hides every muzzle and keeps the cooldown (drawn once by the owner) and the flight time.
    void SetUp(float shootCd, float flyTime);
    // Points the pivot at the player car, follows it and starts firing when the host allows.
    void StartBehaviour(Component& owner, Host& host);
    // Stops firing and following, timer back to 0, the mount's tweens cancelled.
    void StopBehaviour(Component& owner);
    // Stops firing, timer back to 0, the mount's tweens cancelled; still follows.
    void Clean(Component& owner);
    // Each frame: the mount's local angles move a fifth of the way to the pivot's local yaw.
    void Follow(Transform& mount) const;

    // The player car's main view, or null.
    static VehicleView* PlayerView();

    bool IsFiring(const Component& owner) const;
    bool IsFollowing() const { return isFollowing; }
    bool IsFirstShot() const { return isFirstShot; }
    float ShootCd() const { return shootCd; }
    float ShootCdTimer() const { return shootCdTimer; }
    float FlyTime() const { return flyTime; }
    int ShotsFired() const { return shotsFired; }
    int CurrentShotIndex() const { return muzzles.currentShotIndex; }
    const EnemyBullets& Bullets() const { return bullets; }

private:
    void Restart(Component& owner, Host& host);
    Routine ShootRoutine(Component* owner, Host* host);
    void StartBullet(Component& owner, glm::vec3 target, float damage);

    EnemyBullets bullets;
    RoutineHandle routine;
    float shootCd = 0.f;
    float shootCdTimer = 0.f;
    float flyTime = 0.2f;
    int shotsFired = 0;
    bool isFirstShot = true;
    bool isFollowing = false;
};

}  // namespace lf

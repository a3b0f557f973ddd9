#pragma once
#include <vector>

#include "platform/core/Template.h"
#include "weapons/BulletBase.h"
#include "weapons/GunBase.h"
#include "weapons/ParticlesPoolObject.h"
#include "weapons/IdlePool.h"

namespace lf {

// A gun that sends a pooled bullet from its muzzles in turn; the hit is reported on arrival,
// shotFlySpeed seconds later, on the listener aimed at when it fired.
class GunWithBullets : public GunBase {
public:
    // Scene-set: muzzles used in turn, the muzzle flash and the bullet.
    std::vector<Transform*> shootPoses;
    Template<ParticlesPoolObject> _gunFireFXLink;
    Template<BulletBase> _bulletLink;

    Transform* ShootPos() override;
    // Enough bullets and muzzle flashes for the shots that can be under way at once.
    void BuildPools() override;
    void StartBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type, bool target) override;
    void OnBulletHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType,
                     bool target) override;

    // Advances to the next muzzle (wrapping) and returns it; the gun itself when it has none.
    Transform* GetNextPosIndex();

    int CurrentShotIndex() const { return currentShotIndex; }
    const IdlePool<BulletBase>& BulletsPool() const { return _bulletsPool; }
    const IdlePool<ParticlesPoolObject>& GunFxPool() const { return _gunFxPool; }

protected:
    // Muzzle, flash, bullet, sound and vibration; OnBulletHit when the bullet lands.
    void FireBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type, bool target);
    // Plays a pooled effect from `pool` (built from `link` under `parent`) at `pos`.
    static void PlayPooledEffect(IdlePool<ParticlesPoolObject>& pool, const Template<ParticlesPoolObject>& link,
                                 GameObject* parent, bool atLocalZero, glm::vec3 pos);
    // Fills `pool` with the effects that can play at once when one starts every shot gap.
    void FillEffects(IdlePool<ParticlesPoolObject>& pool, const Template<ParticlesPoolObject>& link,
                     GameObject* parent) const;
    // How many things that each last `seconds` are alive at once when one starts every shot gap.
    size_t ShotsWithin(float seconds) const;

    IdlePool<ParticlesPoolObject> _gunFxPool;
    IdlePool<BulletBase> _bulletsPool;
    int currentShotIndex = 0;

private:
    void OnBulletArrived(BulletBase* bullet, glm::vec3 finalPos);
};

}  // namespace lf

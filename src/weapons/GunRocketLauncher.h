#pragma once
#include <vector>

#include "weapons/GunWithBullets.h"
#include "weapons/SplashHit.h"

namespace lf {

class Collider;
class Object;

// BoomR, HawkX2 and RX4: the rocket explodes where it lands and hits what is around it. Splash
// never touches drivers; on a car it takes the aimed part plus at most maxDropsPerView others of
// each car view, on an enemy base every droppable part in reach.
class GunRocketLauncher : public GunWithBullets {
public:
    // Scene-set.
    Template<ParticlesPoolObject> blowFx;
    float splashRadius = 3.f;
    int maxDropsPerView = 4;

    // Bullets and flashes, the blasts that can burn at once and room in the splash lists.
    void BuildPools() override;
    void PlayBulletSound() override;
    // The charge sound, at most once per shotCD of real time.
    void PlayBeforeShotSound() override;
    void StartBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type, bool target) override;
    void OnBulletHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType,
                     bool target) override;

    // Reports every splash hit around hitPos; mainTarget is the listener the rocket was aimed at.
    void CheckAround(glm::vec3 hitPos, ShootListener* mainTarget);

    // Everything on the splash layers ("CarDriver" plus "BaseParts" on a base level, else
    // "CarParts") within `radius` of `center`, one entry per shootable collider, appended to `out`.
    void CollectSplash(glm::vec3 center, float radius, bool baseLevel, std::vector<SplashHit>& out);
    // What the splash rules need to know of one collider; false when it is not shootable.
    static bool Describe(const Collider& collider, SplashHit& out);
    // The detachable piece on the object of the aimed listener, or null.
    static const Object* DropOf(ShootListener* listener);

    const IdlePool<ParticlesPoolObject>& BlowFxPool() const { return blowFxPool; }

private:
    IdlePool<ParticlesPoolObject> blowFxPool;
    double lastShotTime = 0.0;
    // Scratch lists, kept so a blast allocates nothing once they have grown.
    std::vector<SplashHit> found;
    std::vector<const SplashHit*> drops;
    std::vector<const SplashHit*> characters;
    std::vector<const Object*> views;
    std::vector<Collider*> colliders;
};

}  // namespace lf

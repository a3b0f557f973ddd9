#include "weapons/GunRocketLauncher.h"

#include <algorithm>
#include <string>

#include "core/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "weapons/WeaponHooks.h"

namespace lf {

namespace {

bool IsBaseLevel() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    return config && config->CurrentCarType == CarType::EnemyBase;
}

}  // namespace

void GunRocketLauncher::PlayBulletSound() { PlayShotSound("KZGunRocketLauncher", "KZGunRocketLauncherS"); }

void GunRocketLauncher::PlayBeforeShotSound() {
    // Real time: slow motion must not make the charge sound chatter.
    const double now = Time::RealtimeSinceStartup();
    if (now <= lastShotTime) return;
    PlayShotSound("KZGunRocketDelay", "KZGunRocketDelayS");
    lastShotTime = now + (CurrentConfig ? CurrentConfig->shotCD : 0.f);
}

void GunRocketLauncher::StartBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type,
                                    bool target) {
    FireBullet(toPos, hittedListener, type, target);
}

void GunRocketLauncher::OnBulletHit(ShootHitType, glm::vec3 hitPos, ShootListener* listener, GunType, bool) {
    CheckAround(hitPos, listener);
    PlayPooledEffect(blowFxPool, blowFx, GetGameObject()->Parent(), false, hitPos);
}

void GunRocketLauncher::CheckAround(glm::vec3 hitPos, ShootListener* mainTarget) {
    const bool baseLevel = IsBaseLevel();
    WeaponHooks& hooks = WeaponHooks::Get();
    const GunType gType = ConfigType();

    found.clear();
    drops.clear();
    characters.clear();
    views.clear();
    hooks.CollectSplash(hitPos, splashRadius, baseLevel, found);
    const Object* aimed = mainTarget ? hooks.DropOf(mainTarget) : nullptr;

    for (const SplashHit& hit : found) {
        if (hit.drop) {
            if (hit.drop == aimed) continue;
            const bool known = std::any_of(drops.begin(), drops.end(),
                                           [&hit](const SplashHit* d) { return d->drop == hit.drop; });
            if (!known) drops.push_back(&hit);
        } else if (hit.characterListener && hit.character) {
            // The first listener found stands for its character.
            const bool known = std::any_of(characters.begin(), characters.end(),
                                           [&hit](const SplashHit* c) { return c->character == hit.character; });
            if (!known) characters.push_back(&hit);
        }
    }

    // Splash never hits drivers: the car would die from a near miss.
    const ShootHitType charType = baseLevel ? ShootHitType::BaseDriver : ShootHitType::CarDriver;
    for (const SplashHit* c : characters)
        if (!c->isDriver) ReportHit(charType, hitPos, c->characterListener, gType, true);

    std::erase_if(drops, [](const SplashHit* d) { return !d->dropCanBeDropped || !d->dropListener; });

    if (baseLevel) {
        if (aimed) ReportHit(ShootHitType::BaseHit, hitPos, mainTarget, gType, true);
        for (const SplashHit* d : drops) ReportHit(ShootHitType::BaseHit, hitPos, d->dropListener, gType, true);
        return;
    }

    if (aimed) ReportHit(ShootHitType::CarHit, hitPos, mainTarget, gType, true);
    int notConnected = 0;
    for (const SplashHit* d : drops) {
        if (!d->view)
            ++notConnected;
        else if (std::find(views.begin(), views.end(), d->view) == views.end())
            views.push_back(d->view);
    }
    if (notConnected > 0) Log::Error("not connected - " + std::to_string(notConnected));
    for (const Object* view : views) {
        int reported = 0;
        for (const SplashHit* d : drops) {
            if (d->view != view) continue;
            if (reported >= maxDropsPerView) break;
            ReportHit(ShootHitType::CarHit, hitPos, d->dropListener, gType, true);
            ++reported;
        }
    }
}

}  // namespace lf

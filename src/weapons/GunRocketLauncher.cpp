/*
 * Turns a landed rocket into splash hits. The flight is inherited from GunWithBullets; on arrival
 * OnBulletHit passes the spot and the aimed listener to CheckAround, which works out the hit types
 * itself. CollectSplash fills `found` with one entry per shootable collider, and CheckAround sorts
 * these into parts and characters without repeats, then reports characters first and parts after.
 * Both lists point into `found`, so it must not change until the last report is made.
 */
#include "weapons/GunRocketLauncher.h"

#include <algorithm>
#include <string>

#include "core/LevelManager.h"
#include "crews/CarDriverBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "feedback/SoundKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "vehicles/VehicleView.h"

namespace lf {

namespace {

// Without a level manager or config the level counts as a car level.
bool IsBaseLevel() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    return config && config->CurrentCarType == CarType::EnemyBase;
}

}  // namespace

void GunRocketLauncher::BuildPools() {
    GunWithBullets::BuildPools();
    FillEffects(blowFxPool, blowFx, GetGameObject()->Parent());
    // A blast in a crowd of parts and crew; lists that need more grow once and keep it.
    constexpr size_t SplashRoom = 64;
    found.reserve(SplashRoom);
    drops.reserve(SplashRoom);
    characters.reserve(SplashRoom);
    views.reserve(SplashRoom);
    colliders.reserve(SplashRoom);
}

void GunRocketLauncher::PlayBulletSound() {
    PlayShotSound(SoundKeys::GunRocketLauncher, SoundKeys::GunRocketLauncherSlow);
}

void GunRocketLauncher::PlayBeforeShotSound() {
    // Real time: slow motion must not make the charge sound chatter.
    const double now = Time::RealtimeSinceStartup();
    // lastShotTime holds the moment up to which the sound stays silent, not the last shot: played
    // at 10.0 with a shotCD of 1.5, it becomes 11.5 and calls up to then do nothing.
    if (now <= lastShotTime) return;
    PlayShotSound(SoundKeys::GunRocketDelay, SoundKeys::GunRocketDelaySlow);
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
    const GunType gType = ConfigType();

    found.clear();
    drops.clear();
    characters.clear();
    views.clear();
    CollectSplash(hitPos, splashRadius, baseLevel, found);
    // Null when the rocket was aimed at nothing or at something other than a car part; such a
    // target gets no direct report and can only be hit as splash.
    const Object* aimed = mainTarget ? DropOf(mainTarget) : nullptr;

    for (const SplashHit& hit : found) {
        if (hit.drop) {
            // The aimed part has its own report further down; kept here it would be hit twice and
            // use up one of its view's places.
            if (hit.drop == aimed) continue;
            const bool known = std::any_of(drops.begin(), drops.end(),
                                           [&hit](const SplashHit* d) { return d->drop == hit.drop; });
            // The address stays valid because `found` is complete by now and no longer grows.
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

    // Done before the parts are counted per view, so one that cannot drop takes no place from one
    // that can.
    std::erase_if(drops, [](const SplashHit* d) { return !d->dropCanBeDropped || !d->dropListener; });

    if (baseLevel) {
        if (aimed) ReportHit(ShootHitType::BaseHit, hitPos, mainTarget, gType, true);
        for (const SplashHit* d : drops) ReportHit(ShootHitType::BaseHit, hitPos, d->dropListener, gType, true);
        return;
    }

    if (aimed) ReportHit(ShootHitType::CarHit, hitPos, mainTarget, gType, true);
    int notConnected = 0;
    for (const SplashHit* d : drops) {
        // The limit works per view, so a part without one is only counted for the log and gets no
        // report.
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
            // Parts are taken in the order the physics query gave them, not by distance. With a
            // limit of 4 and six parts of one view in reach, the first four are hit; the aimed
            // part comes on top, making five.
            if (reported >= maxDropsPerView) break;
            ReportHit(ShootHitType::CarHit, hitPos, d->dropListener, gType, true);
            ++reported;
        }
    }
}

bool GunRocketLauncher::Describe(const Collider& collider, SplashHit& out) {
    GameObject* go = collider.GetGameObject();
    // Cleared first because CollectSplash reuses one SplashHit for all colliders, and fields of
    // the previous one would otherwise remain.
    out = SplashHit{};
    // Tested before the driver listener, so an object carrying both counts as a part.
    if (auto* part = go->GetComponent<ShootCarPartListener>()) {
        // A shootable part and its drop live on the same object, so the object names the drop.
        out.drop = go;
        out.dropListener = part;
        out.dropCanBeDropped = part->canBeDroped;
        out.view = go->GetComponentInParent<VehicleView>();
        return true;
    }
    if (auto* body = go->GetComponent<ShootDriverListener>()) {
        CarDriverBase* character = body->Driver();
        if (!character) return false;
        out.character = character;
        out.characterListener = body;
        out.isDriver = character->IsDriver();
        return true;
    }
    return false;
}

void GunRocketLauncher::CollectSplash(glm::vec3 center, float radius, bool baseLevel,
                                      std::vector<SplashHit>& out) {
    const int mask = LayerMask::Bit(LayerMask::CarDriver) |
                     LayerMask::Bit(baseLevel ? LayerMask::BaseParts : LayerMask::CarParts);
    colliders.clear();
    Physics::OverlapSphere(center, radius, mask, colliders);
    SplashHit hit;
    for (const Collider* c : colliders)
        if (c && Describe(*c, hit)) out.push_back(hit);
}

const Object* GunRocketLauncher::DropOf(ShootListener* listener) {
    if (!listener || !dynamic_cast<ShootCarPartListener*>(listener)) return nullptr;
    // Must name the same object that Describe stores in `drop`, or CheckAround could not recognise
    // the aimed part among the splash hits.
    return listener->GetGameObject();
}

}  // namespace lf

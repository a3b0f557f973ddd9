/*
 * Fires pooled bullets and reports their hits on arrival. BuildPools only builds ahead, from the
 * shot gap and how long each thing lasts; a shot that finds its pool empty still creates what it
 * needs. FireBullet parks the shot's data on the bullet, and OnBulletArrived takes it back,
 * returns the bullet and calls the virtual OnBulletHit, where a derived gun decides what a landing
 * does.
 */
#include "weapons/GunWithBullets.h"

#include <algorithm>
#include <cmath>

#include "crews/ShootListener.h"
#include "platform/core/GameObject.h"

namespace lf {

namespace {

// At most one shot a frame; a faster cooldown fires once per frame of the slowest frame rate
// this sizing allows for.
constexpr float MinShotGap = 1.f / 120.f;
// A pool never needs more than this, whatever the tuning says.
constexpr size_t MaxPooled = 64;

}  // namespace

size_t GunWithBullets::ShotsWithin(float seconds) const {
    const float gap = std::max(CurrentConfig ? CurrentConfig->shotCD : 0.f, MinShotGap);
    // With a shotCD of 0.3, things lasting 1 second give ceil(3.33) = 4, plus one is 5. With no
    // cooldown the same second would give about 121, cut to 64.
    const float alive = std::ceil(std::max(seconds, 0.f) / gap);
    // One more for the shot fired on the frame the oldest one ends.
    return std::min(static_cast<size_t>(alive) + 1, MaxPooled);
}

void GunWithBullets::FillEffects(IdlePool<ParticlesPoolObject>& pool, const Template<ParticlesPoolObject>& link,
                                 GameObject* parent) const {
    if (!link) return;
    // The effect's lifetime is set in its template: build one to read it.
    pool.Fill(link, parent, 1);
    ParticlesPoolObject* first = pool.Pop();
    if (!first) return;
    const float lifeTime = first->lifeTime;
    pool.Push(first);
    pool.Fill(link, parent, ShotsWithin(lifeTime));
}

void GunWithBullets::BuildPools() {
    const float flyTime = CurrentConfig ? CurrentConfig->shotFlySpeed : 0.f;
    // Bullets hang under the gun's parent, so a turning gun does not drag them along; flashes hang
    // under the gun and follow it.
    _bulletsPool.Fill(_bulletLink, GetGameObject()->Parent(), ShotsWithin(flyTime));
    FillEffects(_gunFxPool, _gunFireFXLink, GetGameObject());
}

Transform* GunWithBullets::ShootPos() {
    if (shootPoses.empty()) return &GetTransform();
    // Only reads the index, so this is the muzzle of the latest shot, not of the next one. The
    // modulo keeps it in range if the list has become shorter.
    const size_t i = static_cast<size_t>(currentShotIndex) % shootPoses.size();
    return shootPoses[i] ? shootPoses[i] : &GetTransform();
}

Transform* GunWithBullets::GetNextPosIndex() {
    if (shootPoses.empty()) return &GetTransform();
    // Advances before use: with three muzzles the first shot leaves from index 1, then 2, then 0.
    // A null entry still takes its turn, fired from the gun's own transform.
    ++currentShotIndex;
    if (currentShotIndex >= static_cast<int>(shootPoses.size())) currentShotIndex = 0;
    Transform* muzzle = shootPoses[static_cast<size_t>(currentShotIndex)];
    return muzzle ? muzzle : &GetTransform();
}

void GunWithBullets::PlayPooledEffect(IdlePool<ParticlesPoolObject>& pool, const Template<ParticlesPoolObject>& link,
                                      GameObject* parent, bool atLocalZero, glm::vec3 pos) {
    if (!link) return;
    ParticlesPoolObject* fx = pool.PopOrCreate(link, parent);
    if (!fx) return;
    Transform& t = fx->GetTransform();
    if (atLocalZero) {
        t.SetLocalPosition(glm::vec3(0.f));
        t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    } else {
        t.SetPositionAndRotation(pos, glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    // The callback keeps the pool's address, so the pool must stay in place until the effect has
    // ended.
    IdlePool<ParticlesPoolObject>* home = &pool;
    fx->OnCreateFromPool([home, fx]() { home->Push(fx); });
}

void GunWithBullets::FireBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type, bool target) {
    Transform* muzzle = GetNextPosIndex();
    PlayPooledEffect(_gunFxPool, _gunFireFXLink, GetGameObject(), true, glm::vec3(0.f));

    if (_bulletLink) {
        BulletBase* bullet = _bulletsPool.PopOrCreate(_bulletLink, GetGameObject()->Parent());
        if (bullet) {
            bullet->GetTransform().SetPosition(muzzle->Position());
            // Filled before the flight starts, because the completion callback finds its gun and
            // shot data here.
            bullet->Shot = BulletShot{Ref<Component>(this), Ref<ShootListener>(hittedListener), type, target};
            const float flyTime = CurrentConfig ? CurrentConfig->shotFlySpeed : 0.f;
            // Only the bullet is captured, so the callback fits std::function's own storage.
            bullet->OnCreateFromPool(
                [bullet](glm::vec3 finalPos) {
                    // Null once the gun is destroyed, and the hit is then dropped. The cast holds
                    // because FireBullet stores `this` as owner.
                    if (auto* gun = static_cast<GunWithBullets*>(bullet->Shot.owner.Get()))
                        gun->OnBulletArrived(bullet, finalPos);
                },
                toPos, flyTime);
        }
    }
    PlayBulletSound();
    PlayVibro();
}

void GunWithBullets::OnBulletArrived(BulletBase* bullet, glm::vec3 finalPos) {
    // Copied before the bullet goes back to the pool: if the hit leads to another shot, that shot
    // may take this same bullet and overwrite Shot.
    const BulletShot shot = bullet->Shot;
    bullet->Shot = BulletShot{};
    _bulletsPool.Push(bullet);
    OnBulletHit(shot.type, finalPos, shot.listener.Get(), ConfigType(), shot.target);
}

void GunWithBullets::StartBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type, bool target) {
    FireBullet(toPos, hittedListener, type, target);
}

void GunWithBullets::OnBulletHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType,
                                 bool target) {
    ReportHit(type, hitPos, listener, gType, target);
}

}  // namespace lf

#include "weapons/GunBase.h"

#include "platform/core/Time.h"
#include "vehicles/CarManager.h"
#include "weapons/WeaponHooks.h"

namespace lf {

GunType GunBase::ConfigType() const { return CurrentConfig ? CurrentConfig->type : currentGunType; }

void GunBase::PlayShotSound(std::string_view normal, std::string_view slowMo) {
    WeaponHooks::Get().PlayChopSound(Time::TimeScale() < 1.f ? slowMo : normal);
}

void GunBase::PlayBulletSound() { PlayShotSound("KZminigun", "KZminigunS"); }

void GunBase::PlayVibro() {
    WeaponHooks& hooks = WeaponHooks::Get();
    hooks.BounceCursorOnShoot();
    hooks.LightImpact();
}

Transform* GunBase::ShootPos() { return &GetTransform(); }

void GunBase::StartBullet(glm::vec3, ShootListener*, ShootHitType, bool) {}

void GunBase::OnBulletHit(ShootHitType, glm::vec3, ShootListener*, GunType, bool) {}

void GunBase::ReportHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType, bool target) {
    if (CarManager* cars = CarManager::Instance()) cars->CheckCurrentHittedListener(type, hitPos, listener, gType, target);
}

}  // namespace lf

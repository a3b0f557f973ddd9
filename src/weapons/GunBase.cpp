/*
 * Holds what the player's guns share: shot sound, cursor bounce, haptic, fire input and the hit
 * report to the car roster. The sound, cursor, car and input managers are looked up at each use,
 * and a missing one just skips its step.
 */
#include "weapons/GunBase.h"

#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "feedback/VibroController.h"
#include "platform/core/Time.h"
#include "vehicles/CarManager.h"
#include "vehicles/CursorManager.h"
#include "vehicles/PlayerInputManager.h"

namespace lf {

GunType GunBase::ConfigType() const { return CurrentConfig ? CurrentConfig->type : currentGunType; }

void GunBase::PlayShotSound(std::string_view normal, std::string_view slowMo) {
    // Any time scale below 1 picks the slow key; exactly 1 or more picks the normal one.
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(Time::TimeScale() < 1.f ? slowMo : normal, true, GetTransform().Position());
}

void GunBase::PlayBulletSound() {
    PlayShotSound(SoundKeys::GunDefault, SoundKeys::GunDefaultSlow);
}

void GunBase::PlayVibro() {
    if (CursorManager* cursor = CursorManager::Instance()) cursor->BounceCursorOnShoot();
    VibroController::PlayVibro(HapticPattern::LightImpact);
}

Transform* GunBase::ShootPos() { return &GetTransform(); }

// Empty like OnBulletHit below, so a plain GunBase reports no hits; derived guns override both.
void GunBase::StartBullet(glm::vec3, ShootListener*, ShootHitType, bool) {}

void GunBase::OnBulletHit(ShootHitType, glm::vec3, ShootListener*, GunType, bool) {}

void GunBase::ReportHit(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gType, bool target) {
    if (CarManager* cars = CarManager::Instance()) cars->CheckCurrentHittedListener(type, hitPos, listener, gType, target);
}

bool GunBase::IsShootPressed() {
    const PlayerInputManager* input = PlayerInputManager::Instance();
    return input && input->ShootPressed();
}

}  // namespace lf

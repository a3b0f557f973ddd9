/*
 * Plays the minigun's sound and turns its barrel.
 */
#include "weapons/GunMinigun.h"

#include "feedback/SoundKeys.h"
#include "platform/core/Transform.h"

namespace lf {

void GunMinigun::PlayBulletSound() {
    PlayShotSound(SoundKeys::GunMinigun, SoundKeys::GunMinigunSlow);
}

void GunMinigun::Update() {
    if (!spinRoot || !IsShootPressed()) return;
    glm::vec3 e = spinRoot->LocalEulerAngles();
    // A fixed step per frame, whatever the time scale: at 10 degrees a full turn takes 36 frames.
    e.z += SpinDegreesPerFrame;
    spinRoot->SetLocalEulerAngles(e);
}

}  // namespace lf

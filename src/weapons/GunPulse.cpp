/*
 * Gives the pulse gun its own normal and slow-motion sounds.
 */
#include "weapons/GunPulse.h"

#include "feedback/SoundKeys.h"

namespace lf {

void GunPulse::PlayBulletSound() {
    PlayShotSound(SoundKeys::GunPulse, SoundKeys::GunPulseSlow);
}

}  // namespace lf

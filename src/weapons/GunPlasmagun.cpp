/*
 * Gives the plasma gun its own normal and slow-motion sounds.
 */
#include "weapons/GunPlasmagun.h"

#include "feedback/SoundKeys.h"

namespace lf {

void GunPlasmagun::PlayBulletSound() {
    PlayShotSound(SoundKeys::GunPlasmagun, SoundKeys::GunPlasmagunSlow);
}

}  // namespace lf

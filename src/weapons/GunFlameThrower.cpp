/*
 * Gives the flamethrower's damage ticks their own normal and slow-motion sounds.
 */
#include "weapons/GunFlameThrower.h"

#include "feedback/SoundKeys.h"

namespace lf {

void GunFlameThrower::PlayBulletSound() {
    PlayShotSound(SoundKeys::GunFlameThrower, SoundKeys::GunFlameThrowerSlow);
}

}  // namespace lf

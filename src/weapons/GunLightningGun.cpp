/*
 * Gives the lightning gun's damage ticks their own pair of sounds.
 */
#include "weapons/GunLightningGun.h"

#include "feedback/SoundKeys.h"

namespace lf {

void GunLightningGun::PlayBulletSound() {
    PlayShotSound(SoundKeys::GunLightning, SoundKeys::GunLightningSlow);
}

}  // namespace lf

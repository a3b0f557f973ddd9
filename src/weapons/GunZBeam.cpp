/*
 * Plays the shot by handing PlayShotSound this gun's two sound keys.
 */
#include "weapons/GunZBeam.h"

#include "feedback/SoundKeys.h"

namespace lf {

void GunZBeam::PlayBulletSound() {
    PlayShotSound(SoundKeys::GunZBeam, SoundKeys::GunZBeamSlow);
}

}  // namespace lf

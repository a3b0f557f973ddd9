#include "weapons/GunZBeam.h"

namespace lf {

void GunZBeam::PlayBulletSound() { PlayShotSound("KZGunZBeam", "KZGunZBeamS"); }

}  // namespace lf

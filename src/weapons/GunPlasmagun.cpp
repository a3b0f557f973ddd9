#include "weapons/GunPlasmagun.h"

namespace lf {

void GunPlasmagun::PlayBulletSound() { PlayShotSound("KZGunPlasmagun", "KZGunPlasmagunS"); }

}  // namespace lf

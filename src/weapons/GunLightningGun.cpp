#include "weapons/GunLightningGun.h"

namespace lf {

void GunLightningGun::PlayBulletSound() { PlayShotSound("KZGunLightning", "KZGunLightningS"); }

}  // namespace lf

#include "weapons/GunFlameThrower.h"

namespace lf {

void GunFlameThrower::PlayBulletSound() { PlayShotSound("KZGunFlameThrower", "KZGunFlameThrowerS"); }

}  // namespace lf

#include "weapons/GunPulse.h"

namespace lf {

void GunPulse::PlayBulletSound() { PlayShotSound("KZGunPulse", "KZGunPulseS"); }

}  // namespace lf

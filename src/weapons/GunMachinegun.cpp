#include "weapons/GunMachinegun.h"

namespace lf {

void GunMachinegun::PlayBulletSound() {
    switch (ConfigType()) {
        case GunType::ModelG: PlayShotSound("KZGunModelG", "KZGunModelGS"); break;
        // The letter after "KZGun" is the Cyrillic em (U+041C), as in the sound table.
        case GunType::MrRed: PlayShotSound("KZGun\u041CrRed", "KZGun\u041CrRedS"); break;
        default: GunBase::PlayBulletSound(); break;
    }
}

}  // namespace lf

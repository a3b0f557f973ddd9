/*
 * Picks the shot sound by ConfigType, so the config's type wins over the scene's, and types
 * without a case get the default sound.
 */
#include "weapons/GunMachinegun.h"

#include "feedback/SoundKeys.h"

namespace lf {

void GunMachinegun::PlayBulletSound() {
    switch (ConfigType()) {
        case GunType::ModelG:
            PlayShotSound(SoundKeys::GunModelG, SoundKeys::GunModelGSlow);
            break;
        case GunType::MrRed:
            PlayShotSound(SoundKeys::GunMrRed, SoundKeys::GunMrRedSlow);
            break;
        default: GunBase::PlayBulletSound(); break;
    }
}

}  // namespace lf

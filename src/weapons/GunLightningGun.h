/*
 * A channeling gun that replaces nothing but the shot sound.
 */
#pragma once
#include "weapons/GunChanneling.h"

namespace lf {

class GunLightningGun : public GunChanneling {
public:
    void PlayBulletSound() override;
};

}  // namespace lf

/*
 * A bullet gun that replaces nothing but the shot sound.
 */
#pragma once
#include "weapons/GunWithBullets.h"

namespace lf {

class GunPlasmagun : public GunWithBullets {
public:
    void PlayBulletSound() override;
};

}  // namespace lf

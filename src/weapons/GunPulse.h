/*
 * A bullet gun that differs from its base in sound only.
 */
#pragma once
#include "weapons/GunWithBullets.h"

namespace lf {

class GunPulse : public GunWithBullets {
public:
    void PlayBulletSound() override;
};

}  // namespace lf

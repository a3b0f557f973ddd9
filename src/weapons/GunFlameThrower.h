/*
 * A channeling gun that differs from its base in sound only.
 */
#pragma once
#include "weapons/GunChanneling.h"

namespace lf {

class GunFlameThrower : public GunChanneling {
public:
    void PlayBulletSound() override;
};

}  // namespace lf

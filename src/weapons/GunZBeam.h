/*
 * A channeling gun that overrides only the bullet sound of GunChanneling.
 */
#pragma once
#include "weapons/GunChanneling.h"

namespace lf {

class GunZBeam : public GunChanneling {
public:
    void PlayBulletSound() override;
};

}  // namespace lf

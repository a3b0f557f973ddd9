#pragma once
#include "weapons/GunWithBullets.h"

namespace lf {

// Machine gun, ModelG and MrRed: plain bullet guns with their own shot sounds.
class GunMachinegun : public GunWithBullets {
public:
    void PlayBulletSound() override;
};

}  // namespace lf

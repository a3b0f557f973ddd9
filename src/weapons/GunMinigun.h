#pragma once
#include "weapons/GunWithBullets.h"

namespace lf {

// A bullet gun whose barrel spins while the screen is held.
class GunMinigun : public GunWithBullets {
public:
    static constexpr float SpinDegreesPerFrame = 10.f;

    // Scene-set: the rotating barrel.
    Transform* spinRoot = nullptr;

    void PlayBulletSound() override;

protected:
    void Update() override;
};

}  // namespace lf

#pragma once
#include "crews/CharacterSocketBase.h"
#include "crews/GunMountFire.h"

namespace lf {

// A car gunner's mount: fires with the car's gun tuning (a cooldown drawn once from the car's
// range, the car's gun damage times its difficulty multiplier) while its gunner is on board and
// both cars are still in one piece.
class CharacterSocketGun : public CharacterSocketBase, public GunMountFire::Host {
public:
    GunMountFire fire;

    void OnCarCreated(CarViewBase* view, CarDriverBase* socketChar) override;
    void CleanCarView() override;
    void StartBehaviour() override;
    void StopBehaviour() override;
    void OnPlayedDead() override;

    bool CanFire() const override;
    float ShotDamage() const override;

protected:
    void Update() override;
};

}  // namespace lf

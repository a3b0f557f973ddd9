#pragma once
#include "crews/EnemyCarGunBase.h"
#include "crews/GunMountFire.h"

namespace lf {

// An unmanned gun fixed on an enemy car: it fires with the car's gun tuning until either car is
// destroyed or the piece it stands on is shot off.
class EnemyCarGunTurret : public EnemyCarGunBase, public GunMountFire::Host {
public:
    GunMountFire fire;

    void OnCarCreated(CarViewBase* view) override;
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

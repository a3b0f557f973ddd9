#pragma once
#include "crews/CharacterSocketBase.h"
#include "crews/GunMountFire.h"
#include "vehicles/CarHealth.h"

namespace lf {

// A base gunner's mount: fires with the base's gun tuning (a cooldown drawn once from its range,
// its gun damage with no difficulty factor) while its gunner is aboard and on screen and the
// player car is in one piece. A gunner who walks off screen silences it until the base starts it
// again.
class CharacterSocketBaseGun : public CharacterSocketBase, public GunMountFire::Host {
public:
    static constexpr float ShotFlyTime = 0.1f;

    GunMountFire fire;
    // The base's tuning record, given by the base before OnGunCreated.
    CarHealth GunConfig;

    // The gunner is placed: links it, hides the muzzles and draws the cooldown.
    void OnGunCreated(CarDriverBase* socketChar);
    void CleanCarView() override;
    void StartBehaviour() override;
    void StopBehaviour() override;
    void OnPlayedDead() override;

    bool CanFire() const override;
    float ShotDamage() const override { return GunConfig.gunDamage; }

protected:
    void Update() override;
};

}  // namespace lf

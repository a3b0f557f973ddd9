#pragma once
#include "crews/ShootCarPartListener.h"
#include "platform/core/Object.h"

namespace lf {

// The gas can supply drop: one accepted hit empties it, and it adds nothing to the car's damage.
class ShootGasCanListener : public ShootCarPartListener {
public:
    // Set in the scene: hits are ignored while this cover still has health.
    Ref<ShootListener> waitForDestroy;

    float HitMPPart() const override { return 0.f; }
    void SetListenerHP(float partHp) override;
    void OnShotHitted(float damage) override;
};

}  // namespace lf

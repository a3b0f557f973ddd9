#pragma once
#include "crews/ShootCarPartListener.h"
#include "platform/core/Object.h"

namespace lf {

// The money box supply drop: one accepted hit empties it, and it adds nothing to the car's damage.
class ShootMoneyBoxListener : public ShootCarPartListener {
public:
    // Set in the scene: hits are ignored while this cover still has health.
    Ref<ShootListener> waitForDestroy;

    float HitMPPart() const override { return 0.f; }
    void SetListenerHP(float partHp) override;
    void OnShotHitted(float damage) override;
};

}  // namespace lf

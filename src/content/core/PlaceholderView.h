#pragma once
#include "vehicles/VehicleView.h"

namespace lf {

// Stand-in body until the real car views arrive: plain hit points from the car's tuning.
class PlaceholderView : public VehicleView {
public:
    void OnCarCreated(const CarHealth& config) override;
    bool IsCarDestroyed() const override { return current <= 0.f; }
    float FullCarHp() const override { return full; }
    float CurrentCarHP() const override { return current; }
    void Damage(float amount) { current = current > amount ? current - amount : 0.f; }

private:
    float full = 0.f;
    float current = 0.f;
};

}  // namespace lf

#pragma once
#include "crews/CarViewBase.h"
#include "platform/tween/Tween.h"

namespace lf {

// One bike of a bike group: an enemy view that sways forward and sideways while it rides.
class CarViewEnemyBike : public CarViewBase {
public:
    bool DamageCar(float damage) override;
    void StartBehaviour() override;
    void StopBehaviour() override;

    bool IsSwaying() const { return forwardSway.IsActive() || sideSway.IsActive(); }

protected:
    void ChangeCarColor() override;

private:
    void SwayForward();
    void SwaySide();

    Tween forwardSway;
    Tween sideSway;
};

}  // namespace lf

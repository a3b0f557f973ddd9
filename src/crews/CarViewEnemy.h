#pragma once
#include "crews/CarViewBase.h"

namespace lf {

// An enemy car (bosses included): random bot paint, damage smoke and sparks.
class CarViewEnemy : public CarViewBase {
public:
    bool DamageCar(float damage) override;

protected:
    void ChangeCarColor() override;
};

}  // namespace lf

#pragma once
#include "core/GameEnums.h"

namespace lf {

class SpritePainter;

// Side views of the nine player cars for the garage's car list, painted into a 128x128 sprite
// with a white body, so that the item's tint shows the car's own paint.
class CarIconSprites {
public:
    static constexpr int Size = 128;
    static constexpr PlayerCarType Cars[] = {
        PlayerCarType::Car_1, PlayerCarType::Car_2, PlayerCarType::Car_3, PlayerCarType::Car_4, PlayerCarType::Car_5,
        PlayerCarType::Car_6, PlayerCarType::Car_7, PlayerCarType::Car_8, PlayerCarType::Car_9};

    // Painted under the names the car items look them up by (CarSelectItem::IconName).
    static void Paint(SpritePainter& p, PlayerCarType type);
};

}  // namespace lf

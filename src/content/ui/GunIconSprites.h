#pragma once
#include "core/GameEnums.h"

namespace lf {

class SpritePainter;

// Side views of the player's guns for the gun strip and the booster offers, painted into a
// 128x64 sprite: body, barrels and the one feature that tells each gun apart.
class GunIconSprites {
public:
    static constexpr int Width = 128;
    static constexpr int Height = 64;

    static void Paint(SpritePainter& p, GunType type);
    // "UiGun_" followed by the gun's name, e.g. "UiGun_Minigun".
    static const char* SpriteName(GunType type);
};

}  // namespace lf

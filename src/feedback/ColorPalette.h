#pragma once
#include <glm/vec4.hpp>

namespace lf {

// What a coloured element tells the player; the colour-blind-safe palette gives each its own.
enum class PaletteRole { PlayerHealth, Armor, EnemyHealth, Cursor, DamageMid, DamageHigh };

// The colours of the elements that tell things apart by colour alone: the health and armor bars,
// the aiming cursor and the damage numbers' tiers. The standard palette is what the scene set; the
// safe one swaps the red/green pairs for blue, yellow and orange tones that stay apart under the
// common colour-vision deficiencies, and differ in lightness too.
class ColorPalette {
public:
    // The scene's colour, or the safe palette's for the role when that is on. Alpha is the scene's.
    static glm::vec4 Pick(PaletteRole role, glm::vec4 standard);
    static glm::vec4 Safe(PaletteRole role);
};

}  // namespace lf

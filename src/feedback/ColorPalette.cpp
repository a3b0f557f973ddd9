#include "feedback/ColorPalette.h"

#include "feedback/AccessibilitySettings.h"

namespace lf {

glm::vec4 ColorPalette::Safe(PaletteRole role) {
    switch (role) {
        case PaletteRole::PlayerHealth:
            return {0.34f, 0.71f, 0.91f, 1.f};  // sky blue
        case PaletteRole::Armor:
            return {0.94f, 0.89f, 0.26f, 1.f};  // yellow
        case PaletteRole::EnemyHealth:
            return {0.90f, 0.60f, 0.f, 1.f};  // orange
        case PaletteRole::Cursor:
            return {1.f, 0.88f, 0.1f, 1.f};  // yellow: apart from the road, the sand and every car paint
        case PaletteRole::DamageMid:
            return {0.94f, 0.89f, 0.26f, 1.f};  // yellow, light
        case PaletteRole::DamageHigh:
            return {0.84f, 0.37f, 0.f, 1.f};  // vermilion, dark
    }
    return glm::vec4(1.f);
}

glm::vec4 ColorPalette::Pick(PaletteRole role, glm::vec4 standard) {
    if (!AccessibilitySettings::IsColorSafeOn()) return standard;
    glm::vec4 c = Safe(role);
    c.a = standard.a;
    return c;
}

}  // namespace lf

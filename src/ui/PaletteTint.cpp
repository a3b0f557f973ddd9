/*
 * Recolours a graphic from its palette role and its remembered standard colour. Add fills in the
 * fields, while enabling subscribes to palette changes that run Apply again.
 */
#include "ui/PaletteTint.h"

#include "feedback/AccessibilitySettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace lf {

PaletteTint* PaletteTint::Add(Graphic* target, PaletteRole role) {
    if (!target) return nullptr;
    auto* tint = target->GetGameObject()->AddComponent<PaletteTint>();
    tint->target = target;
    tint->role = role;
    tint->standard = target->Color;
    // If OnEnable ran during AddComponent, target was still null and Apply returned early, so it
    // is repeated here.
    tint->Apply();
    return tint;
}

void PaletteTint::Apply() {
    if (!target) return;
    // Fades own the alpha; the palette owns the hue.
    const float alpha = target->Color.a;
    target->Color = ColorPalette::Pick(role, standard);
    target->Color.a = alpha;
}

void PaletteTint::OnEnable() {
    Apply();
    changed = AccessibilitySettings::OnChanged.Subscribe([this] { Apply(); });
}

void PaletteTint::OnDisable() {
    changed.Reset();
}

}  // namespace lf

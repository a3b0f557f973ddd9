/*
 * Turns the pressed and interactable flags into a RectTransform scale and a graphic tint; both
 * setters end in ApplyLook.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lf {

Graphic* Button::Target() {
    if (!TargetGraphic && GetGameObject()) TargetGraphic = GetComponent<Graphic>();
    return TargetGraphic;
}

void Button::SetPressed(bool value) {
    pressed = value;
    if (auto* rt = GetGameObject() ? GetComponent<RectTransform>() : nullptr)
        rt->VisualScale = pressed ? PressedScale : 1.f;
    ApplyLook();
}

void Button::SetInteractable(bool value) {
    Interactable = value;
    // Ends a held press, which would otherwise leave the button scaled to PressedScale.
    if (!value && pressed) SetPressed(false);
    ApplyLook();
}

// DisabledTint wins over PressedTint; in the normal state white replaces any Tint set elsewhere.
void Button::ApplyLook() {
    if (Graphic* g = Target())
        g->Tint = !Interactable ? DisabledTint : pressed ? PressedTint : glm::vec4(1.f);
}

}  // namespace lf

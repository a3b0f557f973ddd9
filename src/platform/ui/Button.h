#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"

namespace lf {

class Image;

// A clickable graphic. OnClick fires on release over the button after a press on it.
// Pressed look: scaled to PressedScale and tinted; not interactable: greyed.
class Button : public Component {
public:
    Event<> OnClick;
    bool Interactable = true;
    Graphic* TargetGraphic = nullptr;  // defaults to the Graphic on the same object
    float PressedScale = 0.95f;
    glm::vec4 PressedTint{0.85f, 0.85f, 0.85f, 1.f};
    glm::vec4 DisabledTint{0.6f, 0.6f, 0.6f, 1.f};

    bool IsPressed() const { return pressed; }
    void SetPressed(bool value);
    void SetInteractable(bool value);
    // Refreshes the tint from the current state (the renderer calls it each draw).
    void ApplyLook();
    Graphic* Target();

protected:
    void OnDisable() override { SetPressed(false); }

private:
    bool pressed = false;
};

}  // namespace lf

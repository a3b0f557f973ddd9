#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UiGeometry.h"

namespace lf {

class Button;
class GameObject;
class UIInputDispatcher;

// Menus without a finger: the keyboard's arrows or a controller's d-pad move a focus ring between
// the buttons a tap could press right now (interactable, shown, not covered by a popup above
// them), and the press key taps the focused one. Nothing registers: the buttons are found on the
// canvas. The ring shows only after a key and hides at the next touch or mouse input, so touch
// play never sees it. Put it on the Canvas object, beside its UIInputDispatcher.
class UIFocusNavigator : public Component {
public:
    // The navigator of the canvas being played; null when there is none.
    static UIFocusNavigator* Current();

    // A step of the arrows (x right, y up; one axis). The first step only shows the ring; later
    // ones move it to the nearest button that way. A step with no button that way lets go of the
    // focus, so the press key is the fire button again.
    void Navigate(glm::vec2 direction);
    // Shows the ring on the best button without moving it (a press key while it was hidden).
    void ShowRing();
    // The screen point to tap for a press of the focused button; none when the ring is hidden
    // or nothing a tap can press is focused.
    std::optional<glm::vec2> PressPoint();
    // A touch or the mouse was used: the ring hides until the next key.
    void PointerUsed();

    bool RingVisible() const { return visible && focused; }
    Button* Focused() const { return focused.Get(); }
    // The focused button's rectangle in canvas units.
    UiRect FocusRect() const;

    // Buttons a tap could press now, in tree order (exposed for tests and the bot).
    const std::vector<Button*>& Reachable();
    bool IsReachable(Button* button) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override { visible = false; }
    // Follows a popup that covers the focused button, and comes back when it goes.
    void LateUpdate() override;

private:
    void Refocus();
    void Collect(const GameObject* go, float alpha);
    UIInputDispatcher* Dispatcher() const;

    static constexpr int MaxLostFrames = 120;
    bool visible = false;
    int lostFrames = 0;
    Ref<Button> focused;
    // Buttons that held the focus until something covered them, oldest first.
    std::vector<Ref<Button>> covered;
    std::vector<Button*> reachable;  // capacity kept: no allocation in steady frames
};

}  // namespace lf

#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lf {

class Button;
class Canvas;
class Graphic;
class PageSnapper;

// Hit testing and pointer routing for the canvas it sits on (put it on the Canvas object).
// The topmost raycast-target graphic under a point wins (later in the tree = drawn on top);
// inactive objects, disabled graphics and CanvasGroups that do not block raycasts are skipped.
// Presses go to the Button above that graphic, drags to the PageSnapper above it.
// SetInputEnabled(false) (screen changes) stops routing; hit testing still answers.
class UIInputDispatcher : public Component {
public:
    // The dispatcher of the canvas being played; null when there is none.
    static UIInputDispatcher* Current();

    bool InputEnabled() const { return inputEnabled; }
    void SetInputEnabled(bool value);

    // Over a raycast target that is interactable: not under a non-interactable CanvasGroup,
    // and when it belongs to a button, an interactable button.
    bool IsPointerOverUI(glm::vec2 screenPoint) const;
    // The topmost graphic under a canvas point, interactable or not.
    Graphic* RaycastCanvas(glm::vec2 canvasPoint, bool* interactable = nullptr) const;

    // Pointer phases in screen points (first finger only).
    void PointerDown(glm::vec2 screenPoint);
    void PointerMove(glm::vec2 screenPoint);
    void PointerUp(glm::vec2 screenPoint);

    Button* PressedButton() const { return pressed.Get(); }
    // A press becomes a drag of its page snapper past this many canvas units.
    float DragThreshold = 20.f;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override { CancelPress(); }

private:
    Canvas* GetCanvas() const;
    void CancelPress();

    bool inputEnabled = true;
    Ref<Button> pressed;
    Ref<PageSnapper> snapper;
    bool dragging = false;
    glm::vec2 downPoint{0.f};
    glm::vec2 lastPoint{0.f};
};

}  // namespace lf

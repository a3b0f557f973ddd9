/*
 * Finds the last-drawn raycast target under a point by walking the canvas tree, and routes one
 * pointer's gesture with the answer. PointerDown remembers the button and page snapper above the
 * hit, PointerMove may turn the press into a drag, and PointerUp clicks only if the release is
 * over the same button. PointerUp and CancelPress both clear the gesture's shared state, so
 * nothing carries over into the next one.
 */
#include "platform/ui/UIInputDispatcher.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PageSnapper.h"
#include "platform/ui/RectTransform.h"

namespace lf {
namespace {
// The first dispatcher to wake holds this until it is destroyed; later ones do not replace it.
Ref<UIInputDispatcher> current;

struct HitResult {
    Graphic* graphic = nullptr;
    bool groupInteractable = true;
};

// Visits the tree in drawing order and lets each match overwrite hit, so the last one is the
// topmost. interactable is passed by value: a group's setting reaches its own subtree but not its
// siblings.
void Walk(const GameObject* go, const UiFrame& parentFrame, bool interactable, glm::vec2 p, HitResult& hit) {
    if (!go->ActiveInHierarchy()) return;
    UiFrame frame = parentFrame;
    bool blocks = true;
    const RectTransform* rt = nullptr;
    // Groups are read in a pass of their own, so their place among the object's components does
    // not matter to the hit test below.
    for (auto& c : go->Components()) {
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) {
            blocks = blocks && g->BlocksRaycasts;
            interactable = interactable && g->Interactable;
        } else if (auto* r = dynamic_cast<const RectTransform*>(c.get())) {
            rt = r;
        }
    }
    if (!blocks) return;  // the whole subtree lets touches through
    if (rt && !go->GetComponent<Canvas>()) frame = rt->ResolveFrame(parentFrame);
    if (rt) {
        for (auto& c : go->Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->Enabled() && g->RaycastTarget && frame.CanvasRect().Contains(p)) {
                hit.graphic = g;
                hit.groupInteractable = interactable;
            }
        }
    }
    // Children are tested even when p is outside this rectangle, so one that sticks out of its
    // parent can still be hit.
    for (size_t i = 0; i < go->ChildCount(); ++i) Walk(go->Child(i), frame, interactable, p, hit);
}
}  // namespace

UIInputDispatcher* UIInputDispatcher::Current() {
    return current.Get();
}

void UIInputDispatcher::Awake() {
    if (!current) current = this;
}

void UIInputDispatcher::OnDestroy() {
    if (current == this) current.Reset();
}

void UIInputDispatcher::SetInputEnabled(bool value) {
    inputEnabled = value;
    if (!value) CancelPress();
}

Canvas* UIInputDispatcher::GetCanvas() const {
    return GetGameObject()->GetComponentInParent<Canvas>();
}

Graphic* UIInputDispatcher::RaycastCanvas(glm::vec2 p, bool* interactable) const {
    HitResult hit;
    if (Canvas* canvas = GetGameObject() ? GetCanvas() : nullptr)
        Walk(canvas->GetGameObject(), Canvas::RootFrame(), true, p, hit);
    if (interactable) {
        // A hit with no enabled button above it keeps the groups' answer, so a plain panel counts
        // as interactable.
        bool ok = hit.graphic && hit.groupInteractable;
        if (ok)
            if (auto* b = hit.graphic->GetComponentInParent<Button>(); b && b->Enabled())
                ok = b->Interactable;
        *interactable = ok;
    }
    return hit.graphic;
}

bool UIInputDispatcher::IsPointerOverUI(glm::vec2 screenPoint) const {
    Canvas* canvas = GetCanvas();
    if (!canvas || !GetGameObject()->ActiveInHierarchy()) return false;
    bool interactable = false;
    RaycastCanvas(canvas->ScreenToCanvas(screenPoint), &interactable);
    return interactable;
}

// Ends a gesture without a click. EndDrag is sent only while dragging, so it pairs with BeginDrag.
void UIInputDispatcher::CancelPress() {
    if (Button* b = pressed.Get()) b->SetPressed(false);
    pressed.Reset();
    if (PageSnapper* s = snapper.Get(); s && dragging) s->EndDrag();
    snapper.Reset();
    dragging = false;
}

void UIInputDispatcher::PointerDown(glm::vec2 screenPoint) {
    // Drops a gesture whose PointerUp never came.
    CancelPress();
    Canvas* canvas = GetCanvas();
    if (!canvas || !inputEnabled || !IsActiveAndEnabled()) return;
    downPoint = lastPoint = canvas->ScreenToCanvas(screenPoint);
    bool interactable = false;
    Graphic* g = RaycastCanvas(downPoint, &interactable);
    // A non-interactable graphic on top stops the press; what lies beneath it is not tried.
    if (!g || !interactable) return;
    if (auto* b = g->GetComponentInParent<Button>(); b && b->Enabled()) {
        pressed = b;
        b->SetPressed(true);
    }
    if (auto* s = g->GetComponentInParent<PageSnapper>(); s && s->IsActiveAndEnabled()) snapper = s;
}

void UIInputDispatcher::PointerMove(glm::vec2 screenPoint) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !inputEnabled) return;
    const glm::vec2 p = canvas->ScreenToCanvas(screenPoint);
    PageSnapper* s = snapper.Get();
    // Only sideways travel counts: at the default threshold of 20, a press at x 100 is still a
    // press at 120 and a drag at 121.
    if (s && !dragging && std::fabs(p.x - downPoint.x) > DragThreshold) {
        dragging = true;
        if (Button* b = pressed.Get()) b->SetPressed(false);  // a drag is not a click
        pressed.Reset();
        s->BeginDrag();
        // The first call passes the whole distance since the press, later ones just the step: a
        // press at 100 moved to 125 and then 130 sends 25, then 5.
        s->Drag(p.x - downPoint.x);
    } else if (s && dragging) {
        s->Drag(p.x - lastPoint.x);
    }
    lastPoint = p;
}

void UIInputDispatcher::PointerUp(glm::vec2 screenPoint) {
    Canvas* canvas = GetCanvas();
    Button* b = pressed.Get();
    // Cleared before OnClick runs, so a handler that disables input finds no open press to cancel.
    pressed.Reset();
    if (PageSnapper* s = snapper.Get(); s && dragging) s->EndDrag();
    snapper.Reset();
    dragging = false;
    if (!b) return;
    b->SetPressed(false);
    // Checked again because the button may have been switched off since the press.
    if (!canvas || !inputEnabled || !b->Interactable || !b->IsActiveAndEnabled()) return;
    bool interactable = false;
    Graphic* g = RaycastCanvas(canvas->ScreenToCanvas(screenPoint), &interactable);
    if (g && interactable && g->GetComponentInParent<Button>() == b) b->OnClick.Invoke();
}

}  // namespace lf

#include "platform/ui/UIFocusNavigator.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInputDispatcher.h"

namespace lf {
namespace {
Ref<UIFocusNavigator> current;
// Buttons remembered under a popup; popups do not stack deeper than this.
constexpr size_t MaxCovered = 8;

float GroupAlpha(const GameObject* go) {
    float alpha = 1.f;
    for (auto& c : go->Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) alpha *= g->Alpha;
    return alpha;
}

glm::vec2 Centre(const Button* b) {
    const RectTransform* rt = b->GetGameObject()->GetComponent<RectTransform>();
    return rt ? rt->CanvasRect().Center() : glm::vec2(0.f);
}
}  // namespace

UIFocusNavigator* UIFocusNavigator::Current() {
    return current.Get();
}

void UIFocusNavigator::Awake() {
    if (!current) current = this;
    reachable.reserve(32);
    covered.reserve(MaxCovered);
}

void UIFocusNavigator::OnDestroy() {
    if (current == this) current.Reset();
}

UIInputDispatcher* UIFocusNavigator::Dispatcher() const {
    return GetGameObject()->GetComponent<UIInputDispatcher>();
}

bool UIFocusNavigator::IsReachable(Button* b) const {
    if (!b || !b->IsActiveAndEnabled() || !b->Interactable) return false;
    const GameObject* go = b->GetGameObject();
    if (!go->GetComponent<RectTransform>()) return false;
    // Faded out is hidden, even where it still takes taps.
    float alpha = 1.f;
    for (const GameObject* o = go; o; o = o->Parent()) alpha *= GroupAlpha(o);
    if (Graphic* g = b->Target()) alpha *= g->Color.a;
    if (alpha <= 0.f) return false;
    // Scrolled or slid off the canvas is hidden too.
    if (!Canvas::ReferenceRect().Contains(Centre(b))) return false;
    // What a tap on its centre would press: covered buttons lose to the popup above them.
    UIInputDispatcher* d = Dispatcher();
    bool interactable = false;
    Graphic* hit = d ? d->RaycastCanvas(Centre(b), &interactable) : nullptr;
    return hit && interactable && hit->GetComponentInParent<Button>() == b;
}

void UIFocusNavigator::Collect(const GameObject* go, float alpha) {
    if (!go->ActiveInHierarchy()) return;
    alpha *= GroupAlpha(go);
    if (alpha <= 0.f) return;
    if (auto* b = go->GetComponent<Button>(); b && IsReachable(b)) reachable.push_back(b);
    for (size_t i = 0; i < go->ChildCount(); ++i) Collect(go->Child(i), alpha);
}

const std::vector<Button*>& UIFocusNavigator::Reachable() {
    reachable.clear();
    Collect(GetGameObject(), 1.f);
    return reachable;
}

void UIFocusNavigator::Refocus() {
    if (Button* b = focused.Get(); b && IsReachable(b)) return;
    if (focused) {
        if (covered.size() == MaxCovered) covered.erase(covered.begin());
        covered.push_back(focused);
    }
    focused.Reset();
    // Back to the newest button that is uncovered again (a popup closed).
    for (size_t i = covered.size(); i-- > 0;) {
        if (!IsReachable(covered[i].Get())) continue;
        focused = covered[i].Get();
        covered.resize(i);
        return;
    }
    // Otherwise the one nearest the middle of the canvas: popups and end screens put their main
    // action there.
    const glm::vec2 middle = Canvas::ReferenceRect().Center();
    float best = std::numeric_limits<float>::max();
    for (Button* b : Reachable()) {
        const glm::vec2 d = Centre(b) - middle;
        const float score = d.x * d.x + d.y * d.y;
        if (score < best) {
            best = score;
            focused = b;
        }
    }
}

void UIFocusNavigator::ShowRing() {
    if (!IsActiveAndEnabled()) return;
    Refocus();
    visible = focused.Get() != nullptr;
    lostFrames = 0;
}

void UIFocusNavigator::Navigate(glm::vec2 dir) {
    if (!IsActiveAndEnabled()) return;
    const bool wasVisible = RingVisible();
    Refocus();
    Button* from = focused.Get();
    if (!from) {
        visible = false;
        return;
    }
    visible = true;
    lostFrames = 0;
    if (!wasVisible || (dir.x == 0.f && dir.y == 0.f)) return;
    // Nearest button on that side; being off to the side counts double, so a row or column wins
    // over a closer button on a diagonal.
    const glm::vec2 at = Centre(from);
    const glm::vec2 n = glm::normalize(dir);
    Button* next = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Button* b : Reachable()) {
        if (b == from) continue;
        const glm::vec2 d = Centre(b) - at;
        const float along = d.x * n.x + d.y * n.y;
        if (along <= 1.f) continue;
        const float across = std::fabs(d.x * n.y - d.y * n.x);
        const float score = along + 2.f * across;
        if (score < best) {
            best = score;
            next = b;
        }
    }
    if (next) {
        focused = next;
    } else {
        // Past the last button: the keys are the game's again (on the main screen, fire starts the run).
        visible = false;
    }
}

std::optional<glm::vec2> UIFocusNavigator::PressPoint() {
    if (!RingVisible() || !IsActiveAndEnabled()) return std::nullopt;
    Button* b = focused.Get();
    if (!IsReachable(b)) {
        // Switched off or covered since it was shown: the ring moves, nothing unseen is pressed.
        Refocus();
        visible = focused.Get() != nullptr;
        return std::nullopt;
    }
    const Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    if (!canvas) return std::nullopt;
    return canvas->CanvasToScreen(Centre(b));
}

void UIFocusNavigator::PointerUsed() {
    visible = false;
}

UiRect UIFocusNavigator::FocusRect() const {
    const Button* b = focused.Get();
    const RectTransform* rt = b ? b->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->CanvasRect() : UiRect{};
}

void UIFocusNavigator::LateUpdate() {
    if (!visible) return;
    Refocus();
    // A popup sliding in has no button in place for a moment: wait for it, but not for ever (a
    // fight has none).
    lostFrames = focused ? 0 : lostFrames + 1;
    if (lostFrames > MaxLostFrames) visible = false;
}

}  // namespace lf

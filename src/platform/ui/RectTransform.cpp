/*
 * Turns anchors, pivot and size into canvas frames by walking up the hierarchy. Frame asks
 * ParentFrame, which asks the parent's Frame, until it meets a Canvas or an object whose parent
 * has no RectTransform; both use Canvas::RootFrame. Nothing is cached, so Size, SetSize and Frame
 * repeat the walk on each call and see parent changes at once.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace lf {

glm::vec3 RectTransform::LocalScale() const {
    return GetTransform().LocalScale();
}
void RectTransform::SetLocalScale(glm::vec3 s) {
    GetTransform().SetLocalScale(s);
}

RectTransform& RectTransform::Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                  glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    AnchorMin = anchorMin;
    AnchorMax = anchorMax;
    Pivot = pivot;
    SetAnchoredPosition(anchoredPosition);
    SizeDelta = sizeDelta;
    return *this;
}

RectTransform& RectTransform::Stretch() {
    return Set({0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
}

glm::vec2 RectTransform::Size() const {
    return (AnchorMax - AnchorMin) * ParentFrame().local.size + SizeDelta;
}

void RectTransform::SetSize(glm::vec2 size) {
    // Solves Size() for SizeDelta with the present parent size. With spread anchors the size
    // changes again when the parent's does.
    SizeDelta = size - (AnchorMax - AnchorMin) * ParentFrame().local.size;
}

UiFrame RectTransform::ResolveFrame(const UiFrame& parent) const {
    const glm::vec2 pmin = parent.local.min, psize = parent.local.size;
    const glm::vec2 aMin = pmin + AnchorMin * psize, aMax = pmin + AnchorMax * psize;
    // In a parent 200 wide, anchors 0 to 1 with SizeDelta -20 give a width of 180, and pivot 0.5
    // sits at 100 from the parent's left edge.
    const glm::vec2 size = (aMax - aMin) + SizeDelta;
    const glm::vec2 pivotPos = aMin + (aMax - aMin) * Pivot + AnchoredPosition();
    const glm::vec3 s = GetGameObject() ? LocalScale() : glm::vec3(1.f);
    UiFrame f;
    f.origin = parent.ToCanvas(pivotPos);
    // Children resolve against this frame, so VisualScale shrinks or enlarges them too. The local
    // size below stays unscaled.
    f.scale = parent.scale * glm::vec2(s.x, s.y) * VisualScale;
    // Local coordinates put the pivot at 0, so the minimum corner is -size * Pivot.
    f.local = {-size * Pivot, size};
    return f;
}

UiFrame RectTransform::ParentFrame() const {
    GameObject* go = GetGameObject();
    // Checked before the parent, so a canvas nested under another rect still starts from the root
    // frame.
    if (!go || go->GetComponent<Canvas>()) return Canvas::RootFrame();
    if (RectTransform* p = ParentRect()) return p->Frame();
    return Canvas::RootFrame();
}

UiFrame RectTransform::Frame() const {
    GameObject* go = GetGameObject();
    // The canvas' own rect is the reference rect, whatever its fields say.
    if (!go || go->GetComponent<Canvas>()) return Canvas::RootFrame();
    return ResolveFrame(ParentFrame());
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* go = GetGameObject();
    GameObject* p = go ? go->Parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace lf

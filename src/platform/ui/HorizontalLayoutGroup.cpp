/*
 * Places a row of children in two passes: the first sums their widths and the gaps, the second
 * positions each one from that total. Both passes use the same Laid and ChildSize helpers, so the
 * total matches what is placed.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace lf {
namespace {
bool Laid(GameObject* child, RectTransform*& rt) {
    if (!child->ActiveSelf()) return false;
    rt = child->GetComponent<RectTransform>();
    if (!rt) return false;
    auto* le = child->GetComponent<LayoutElement>();
    return !(le && le->IgnoreLayout);
}
glm::vec2 ChildSize(GameObject* child, RectTransform* rt) {
    glm::vec2 s = rt->SizeDelta;
    if (auto* le = child->GetComponent<LayoutElement>()) {
        if (le->MinWidth >= 0.f) s.x = std::max(s.x, le->MinWidth);
        if (le->MinHeight >= 0.f) s.y = std::max(s.y, le->MinHeight);
    }
    return s;
}
}  // namespace

void HorizontalLayoutGroup::Rebuild() {
    GameObject* go = GetGameObject();
    auto* self = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!self) return;
    const glm::vec2 area = self->Size();
    // Relies on the enum's order, three columns per row: MiddleRight is 5, so hFrac is 5 % 3 * 0.5
    // = 1 and vFrac is 5 / 3 * 0.5 = 0.5.
    const int a = static_cast<int>(ChildAlignment);
    const float hFrac = (a % 3) * 0.5f;  // left, centre, right
    const float vFrac = (a / 3) * 0.5f;  // upper, middle, lower

    float total = 0.f;
    int count = 0;
    RectTransform* rt = nullptr;
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* c = go->Child(i);
        if (!Laid(c, rt)) continue;
        total += ChildSize(c, rt).x;
        ++count;
    }
    if (count == 0) return;
    total += Spacing * (count - 1);
    const float innerW = area.x - Pad.Left - Pad.Right, innerH = area.y - Pad.Top - Pad.Bottom;
    // A row wider than the inner area makes the difference negative, so a centred row spills out
    // equally on both sides.
    float x = Pad.Left + (innerW - total) * hFrac;
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* c = go->Child(i);
        if (!Laid(c, rt)) continue;
        const glm::vec2 s = ChildSize(c, rt);
        const float top = Pad.Top + (innerH - s.y) * vFrac;
        rt->AnchorMin = rt->AnchorMax = {0.f, 1.f};
        // With both anchors at one point, SizeDelta is the whole size. Writing the minimum back is
        // stable, since the next Rebuild takes the same maximum again.
        rt->SizeDelta = s;
        // The position refers to the pivot and y points up, hence the minus sign: x 10, width 100
        // and pivot 0.5 give 60.
        rt->SetAnchoredPosition({x + s.x * rt->Pivot.x, -(top + s.y * (1.f - rt->Pivot.y))});
        x += s.x + Spacing;
    }
}

}  // namespace lf

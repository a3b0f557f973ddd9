/*
 * Lays pages side by side and moves their container so that page p shows at x = -p * page width.
 * BeginDrag, Drag and EndDrag shift the content with the pointer, and EndDrag picks a target and
 * hands it to GoToPage, which jumps or starts the snap tween. Drag and EndDrag do nothing without
 * a prior BeginDrag. LayoutPages and PageCount apply the same filter, so page numbers count active
 * children that have a RectTransform.
 */
#include "platform/ui/PageSnapper.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"

namespace lf {

float PageSnapper::PageWidth() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->Size().x : 0.f;
}

int PageSnapper::PageCount() const {
    if (!Content) return 0;
    GameObject* go = Content->GetGameObject();
    int n = 0;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        if (go->Child(i)->ActiveSelf() && go->Child(i)->GetComponent<RectTransform>()) ++n;
    return n;
}

void PageSnapper::LayoutPages() {
    if (!Content) return;
    const float w = PageWidth();
    GameObject* go = Content->GetGameObject();
    int n = 0;
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        GameObject* c = go->Child(i);
        auto* rt = c->GetComponent<RectTransform>();
        if (!c->ActiveSelf() || !rt) continue;
        // Only laid-out children advance n, so a hidden page leaves no gap. The vertical anchors
        // span the container, so a zero height delta means full height.
        rt->Set({0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {n * w, 0.f}, {w, 0.f});
        ++n;
    }
    // The current x is passed back in, so a new layout does not itself scroll the content.
    const float x = ContentX();
    Content->Set({0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {x, 0.f}, {n * w, 0.f});
    // Removing pages can lower the current page here without OnPageChanged firing or the content
    // moving.
    if (currentPage >= n) currentPage = n > 0 ? n - 1 : 0;
}

float PageSnapper::ContentX() const {
    return Content ? Content->AnchoredPosition().x : 0.f;
}
void PageSnapper::SetContentX(float x) {
    if (Content) Content->SetAnchoredPosition({x, Content->AnchoredPosition().y});
}

void PageSnapper::Start() {
    LayoutPages();
    SetContentX(-currentPage * PageWidth());
}

void PageSnapper::GoToPage(int page, bool immediately) {
    const int n = PageCount();
    if (n == 0) return;
    page = Mathf::Clamp(page, 0, n - 1);
    const bool changed = page != currentPage;
    // Updated before any movement, so CurrentPage reports the target while the content is still
    // sliding.
    currentPage = page;
    const float target = -page * PageWidth();
    // An earlier snap must stop first, or two tweens would write the same x.
    snap.Kill();
    TweenService* tweens = GetScene() ? TweenService::Of(*GetScene()) : nullptr;
    if (immediately || !tweens || !Content) {
        SetContentX(target);
    } else {
        // The tween runs on after this call, so its lambdas hold their own Ref and test it each
        // time.
        Ref<RectTransform> content(Content);
        snap = tweens
                   ->To([content] { return content ? content->AnchoredPosition().x : 0.f; },
                        [content](float x) {
                            if (content) content->SetAnchoredPosition({x, content->AnchoredPosition().y});
                        },
                        target, SnapTime)
                   .SetEase(Ease::OutCubic)
                   .SetUpdate(true)
                   .SetTarget(Content->GetGameObject());
    }
    if (changed) OnPageChanged.Invoke(page);
}

void PageSnapper::BeginDrag() {
    dragging = true;
    // Stops the slide where it is, so the drag continues from the content's present position.
    snap.Kill();
    dragDistance = 0.f;
    dragStart = Time::UnscaledTime();
}

void PageSnapper::Drag(float deltaX) {
    if (!dragging) return;
    dragDistance += deltaX;
    SetContentX(ContentX() + deltaX);
}

void PageSnapper::EndDrag() {
    if (!dragging) return;
    dragging = false;
    const float w = PageWidth();
    const double seconds = Time::UnscaledTime() - dragStart;
    // The 20 unit minimum keeps a tiny, fast twitch from counting as a flick.
    const bool flick =
        seconds > 0.0 && std::fabs(dragDistance) / seconds > FlickSpeed && std::fabs(dragDistance) > 20.f;
    int target = currentPage;
    // Dragging left gives a negative distance and leads to the next page. With width 1080 and
    // threshold 0.2 the drag must exceed 216 units, and however long it is, it turns one page.
    if (w > 0.f && (std::fabs(dragDistance) > w * SwipeThreshold || flick))
        target += dragDistance < 0.f ? 1 : -1;
    // Called even when the target is the current page, since the content must slide back from
    // where the drag left it.
    GoToPage(target);  // clamped: past the last page it slides back
}

}  // namespace lf

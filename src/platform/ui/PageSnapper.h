#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

namespace lf {

class RectTransform;

// Horizontal pages: the active children of Content, each as wide and tall as this object's
// rect, side by side. A drag moves them with the finger; on release the content snaps (a tween
// on unscaled time) to the nearest page, or to the next one when the drag passed SwipeThreshold
// of a page or was a quick flick. OnPageChanged fires as soon as the target page changes.
// In a scene without a tween service the content jumps instead.
class PageSnapper : public Component {
public:
    RectTransform* Content = nullptr;
    float SnapTime = 0.25f;
    float SwipeThreshold = 0.2f;  // fraction of a page
    float FlickSpeed = 1500.f;    // canvas units per second
    Event<int> OnPageChanged;

    int CurrentPage() const { return currentPage; }
    int PageCount() const;
    void GoToPage(int page, bool immediately = false);
    bool IsSnapping() const { return snap.IsActive(); }
    bool IsDragging() const { return dragging; }

    // Fed by the UI input dispatcher, in canvas units.
    void BeginDrag();
    void Drag(float deltaX);
    void EndDrag();

    // Re-places the pages (after adding or hiding one).
    void LayoutPages();

protected:
    void Start() override;

private:
    float PageWidth() const;
    void SetContentX(float x);
    float ContentX() const;

    int currentPage = 0;
    bool dragging = false;
    float dragDistance = 0.f;
    double dragStart = 0.0;
    Tween snap;
};

}  // namespace lf

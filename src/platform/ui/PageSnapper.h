#pragma once
#include "platform/core/Event.h"
#include "platform/core/Component.h"

namespace lf {

class RectTransform;

// Horizontal pages: the active children of Content, each as wide and tall as this object's
// rect, side by side. A drag moves them with the finger; on release the content snaps (eased,
// unscaled time) to the nearest page, or to the next one when the drag passed SwipeThreshold
// of a page or was a quick flick. OnPageChanged fires as soon as the target page changes.
class PageSnapper : public Component {
public:
    RectTransform* Content = nullptr;
    float SnapTime = 0.25f;
    float SwipeThreshold = 0.2f;       // fraction of a page
    float FlickSpeed = 1500.f;         // canvas units per second
    Event<int> OnPageChanged;

    int CurrentPage() const { return currentPage; }
    int PageCount() const;
    void GoToPage(int page, bool immediately = false);
    bool IsSnapping() const { return snapping; }
    bool IsDragging() const { return dragging; }

    // Fed by the UI input dispatcher, in canvas units.
    void BeginDrag();
    void Drag(float deltaX);
    void EndDrag();

    // Re-places the pages (after adding or hiding one).
    void LayoutPages();

protected:
    void Start() override;
    void Update() override;

private:
    float PageWidth() const;
    void SetContentX(float x);
    float ContentX() const;

    int currentPage = 0;
    bool dragging = false;
    bool snapping = false;
    float dragDistance = 0.f;
    double dragStart = 0.0;
    float snapFrom = 0.f, snapTo = 0.f, snapElapsed = 0.f;
};

}  // namespace lf

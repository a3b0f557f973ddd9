/*
 * Drives a three-page horizontal pager through direct GoToPage calls and simulated swipes, then
 * checks where the pages end up and which page changes were reported. Swipes go through the
 * dispatcher as timed pointer moves, and stepping the scene lets the slide run to its end.
 * Positions are read back as each page's left edge on the canvas.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/PageSnapper.h"

namespace lf {
namespace {

class PageSnapping : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        TweenService::Install(*scene);
        Image* view = Panel(root, "view", {540, 960}, {1000, 600});
        snapper = view->GetGameObject()->AddComponent<PageSnapper>();
        content = Rect(view->GetGameObject(), "content", {0, 0}, {0, 1}, {0, .5f}, {0, 0}, {0, 0});
        for (int i = 0; i < 3; ++i) {
            // Pages start as 1x1 rects at the same spot, so the size and spacing the tests expect
            // can only come from the snapper.
            RectTransform* page =
                Rect(content->GetGameObject(), "page", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1});
            page->GetGameObject()->AddComponent<Image>();
            pages.push_back(page);
        }
        snapper->Content = content;
        sub = snapper->OnPageChanged.Subscribe([this](int p) { changes.push_back(p); });
        // Pending starts run last, once Content, its pages and the listener are in place.
        scene->RunPendingStarts();
    }
    // Spreads the drag over ten equal steps, because speed matters as well as distance: 600 to 500
    // is 100 units/s over 1 s, but 2000 units/s over 0.05 s. The last move already lands on the
    // release point.
    void Swipe(float fromX, float toX, float seconds) {
        glm::vec2 a{fromX, 960}, b{toX, 960};
        dispatcher->PointerDown(Screen(a));
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            Step(seconds / steps);
            dispatcher->PointerMove(Screen(a + (b - a) * (static_cast<float>(i) / steps)));
        }
        dispatcher->PointerUp(Screen(b));
    }
    float PageLeft(int i) const { return pages[i]->CanvasRect().min.x; }

    PageSnapper* snapper;
    RectTransform* content;
    std::vector<RectTransform*> pages;
    std::vector<int> changes;
    Subscription sub;
};

TEST_F(PageSnapping, PagesFillTheViewSideBySide) {
    EXPECT_EQ(snapper->PageCount(), 3);
    // The view is 1000 wide and centred on 540, so its left edge is at 40 and the next page begins
    // at 1040.
    EXPECT_FLOAT_EQ(PageLeft(0), 40.f);
    EXPECT_FLOAT_EQ(PageLeft(1), 1040.f);
    EXPECT_FLOAT_EQ(pages[2]->CanvasRect().size.x, 1000.f);
    EXPECT_FLOAT_EQ(pages[2]->CanvasRect().size.y, 600.f);
}

TEST_F(PageSnapping, GoToPageTweensAndReportsOnce) {
    snapper->GoToPage(2);
    EXPECT_EQ(snapper->CurrentPage(), 2);
    // The page number and the event change at once, before the slide has moved anything.
    EXPECT_EQ(changes, std::vector<int>{2});
    Step(0.1f);
    EXPECT_GT(PageLeft(2), 40.f);  // still sliding
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(PageLeft(2), 40.f);
    snapper->GoToPage(2);
    snapper->GoToPage(7);  // clamped to the last page: no change
    EXPECT_EQ(changes.size(), 1u);
    // With true the page is in place without a single step.
    snapper->GoToPage(0, true);
    EXPECT_FLOAT_EQ(PageLeft(0), 40.f);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(PageSnapping, SwipesSnapByDistanceOrFlick) {
    struct Case {
        const char* what;
        float from, to, seconds;
        int page;
    };
    // The rows build on each other and must stay in order: the pager is not reset, so the pages
    // run 0, 1, 2, 1, 0, 0. Rows that end on the page they began on add nothing to changes.
    const Case cases[] = {
        {"slow short drag returns", 600, 500, 1.f, 0},
        {"slow long drag to the left: next page", 900, 500, 1.f, 1},
        {"quick short flick: next page", 600, 500, 0.05f, 2},
        {"right drag: previous page", 300, 800, 1.f, 1},
        {"drag past the first page goes back to it", 200, 900, 1.f, 0},
        {"and cannot go before it", 200, 900, 1.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Swipe(c.from, c.to, c.seconds);
        StepFor(0.4f);
        EXPECT_EQ(snapper->CurrentPage(), c.page);
        EXPECT_NEAR(PageLeft(c.page), 40.f, 1e-3f);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 0}));
}

}  // namespace
}  // namespace lf

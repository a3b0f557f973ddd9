/*
 * Checks UI geometry from the outside in: how the canvas maps to the viewport, how anchors, pivot,
 * position and size become a rect, and how a horizontal group places its children. Expected rects
 * are written in canvas units, with y growing upwards from the bottom-left corner. Scaling is
 * tested on bare scenes, the rest on the shared canvas, whose reference size is 1080 by 1920.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"

namespace lf {
namespace {

// The wanted vector holds min x, min y, width and height, in that order.
void ExpectRect(const UiRect& r, glm::vec4 want) {
    EXPECT_NEAR(r.min.x, want.x, 1e-3f);
    EXPECT_NEAR(r.min.y, want.y, 1e-3f);
    EXPECT_NEAR(r.size.x, want.z, 1e-3f);
    EXPECT_NEAR(r.size.y, want.w, 1e-3f);
}

TEST(CanvasScaling, ViewportsMapTheReferenceCanvas) {
    struct Case {
        UiViewport vp;
        float scale;
        glm::vec2 origin;
    };
    // The scale is the viewport height over 1920. For the wide window 1080 / 1920 = 0.5625, which
    // makes the canvas 607.5 pixels wide and leaves the rest as equal side margins.
    const Case cases[] = {
        {{0, 0, 540, 960}, 0.5f, {0, 0}},
        {{0, 0, 1080, 1920}, 1.f, {0, 0}},
        // A wide window: scaled by height, centred horizontally.
        {{0, 0, 1920, 1080}, 0.5625f, {(1920.f - 607.5f) * 0.5f, 0}},
        {{100, 50, 540, 960}, 0.5f, {100, 50}},
    };
    for (const Case& c : cases) {
        Scene scene;
        Canvas* canvas = scene.CreateObject("c")->AddComponent<Canvas>();
        canvas->SetViewport(c.vp);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        EXPECT_NEAR(canvas->CanvasToScreen({0, 0}).x, c.origin.x, 1e-3f);
        EXPECT_NEAR(canvas->CanvasToScreen({0, 0}).y, c.origin.y, 1e-3f);
        glm::vec2 topRight = canvas->CanvasToScreen({1080, 1920});
        EXPECT_NEAR(topRight.y - c.origin.y, c.vp.height, 1e-3f);
        // The reference canvas is 9:16, so its width on screen follows from the height alone, even
        // in the wide window.
        EXPECT_NEAR(topRight.x - c.origin.x, c.vp.height * 9.f / 16.f, 1e-3f);
        // An off-centre point, so a swapped axis or a forgotten origin in either conversion would
        // show.
        glm::vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({321, 1234}));
        EXPECT_NEAR(back.x, 321.f, 1e-3f);
        EXPECT_NEAR(back.y, 1234.f, 1e-3f);
    }
}

class RectLayout : public UiFixture {};

TEST_F(RectLayout, AnchorsPivotAndOffsetsTable) {
    struct Case {
        const char* what;
        glm::vec2 aMin, aMax, pivot, pos, size;
        glm::vec4 rect;  // min x, min y, width, height in canvas units
    };
    // The pivot point lies at the anchor plus pos. For the top-right corner that is 1080 - 10 =
    // 1070, less the width of 100 gives 970. With stretched anchors the size is added to the
    // anchored span: 1080 - 100 = 980 wide, centred, so it starts at 50.
    const Case cases[] = {
        {"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {970, 1810, 100, 100}},
        {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 120}, {0, 40, 1080, 120}},
        {"top pivot shifted", {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -100}, {300, 80}, {390, 1740, 300, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Rect(root, c.what, c.aMin, c.aMax, c.pivot, c.pos, c.size);
        ExpectRect(rt->CanvasRect(), c.rect);
    }
}

TEST_F(RectLayout, ChildrenFollowParentRectAndScale) {
    RectTransform* parent = Rect(root, "p", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    // Pinned to the parent's top-right corner at (500, 300), so its min corner is 50 units in from
    // there on both axes.
    RectTransform* child = Rect(parent->GetGameObject(), "c", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    RectTransform* fill = Rect(parent->GetGameObject(), "f", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    ExpectRect(child->CanvasRect(), {450, 250, 50, 50});
    ExpectRect(fill->CanvasRect(), {100, 100, 400, 200});

    // Scaling the parent about its pivot (bottom-left) scales the child rect with it.
    parent->SetLocalScale({2.f, 2.f, 1.f});
    ExpectRect(child->CanvasRect(), {100 + 350 * 2, 100 + 150 * 2, 100, 100});
    EXPECT_TRUE(child->Contains({850, 450}));
    // The scaled child begins at x = 800, so 799 lies just outside its left edge.
    EXPECT_FALSE(child->Contains({799, 450}));

    // SetSize works through the anchors.
    fill->SetSize({300, 100});
    // The anchors already span the parent's unscaled width of 400, so a width of 300 is stored as
    // 300 - 400 = -100. The parent's scale of 2 plays no part in it.
    EXPECT_FLOAT_EQ(fill->SizeDelta.x, -100.f);
    EXPECT_FLOAT_EQ(fill->Size().y, 100.f);
}

TEST_F(RectLayout, HorizontalLayoutPlacesActiveChildren) {
    RectTransform* row = Rect(root, "row", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 200});
    auto* layout = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->Spacing = 10.f;
    // The order is left, right, top, bottom, which gives an inner width of 1000 - 20 - 30 = 950
    // and height of 200 - 5 - 15 = 180.
    layout->Pad = {20.f, 30.f, 5.f, 15.f};
    RectTransform* a = Rect(row->GetGameObject(), "a", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50});
    RectTransform* hidden =
        Rect(row->GetGameObject(), "h", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50});
    // Has another pivot than its sibling; the group must still place it by its rect and not by its
    // pivot point.
    RectTransform* b = Rect(row->GetGameObject(), "b", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {40, 40});
    auto* le = b->GetGameObject()->AddComponent<LayoutElement>();
    // These minimums win over the rect's own 40 x 40, so the group makes it 150 x 60.
    le->MinWidth = 150.f;
    le->MinHeight = 60.f;
    // An inactive child must take neither width nor spacing, or b would start 110 units further
    // right.
    hidden->GetGameObject()->SetActive(false);

    struct Case {
        HorizontalLayoutGroup::Alignment align;
        float ax, ay, bx, by;  // canvas min corners
    };
    // Row width = 100 + 10 + 150 = 260; inner area 950 x 180, from x 20, top 195.
    const Case cases[] = {
        {HorizontalLayoutGroup::Alignment::UpperLeft, 20, 145, 130, 135},
        {HorizontalLayoutGroup::Alignment::MiddleCenter, 20 + 345, 15 + 65, 20 + 345 + 110, 15 + 60},
        {HorizontalLayoutGroup::Alignment::LowerRight, 20 + 690, 15, 20 + 690 + 110, 15},
    };
    // Upper left puts a at y 195 - 50 = 145 and b at x 20 + 100 + 10 = 130. Centred, the spare 950
    // - 260 = 690 is halved to 345; aligned right, it all goes in front of a.
    for (const Case& c : cases) {
        layout->ChildAlignment = c.align;
        // Applies the new alignment before the rects are read.
        layout->Rebuild();
        ExpectRect(a->CanvasRect(), {c.ax, c.ay, 100, 50});
        ExpectRect(b->CanvasRect(), {c.bx, c.by, 150, 60});
    }
}

}  // namespace
}  // namespace lf

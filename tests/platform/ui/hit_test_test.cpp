/*
 * Checks which UI graphic a pointer position lands on and whether a press and release there
 * becomes a click. The fixture builds a panel with two overlapping buttons, counts their clicks
 * through subscriptions and offers named screen points, each over a different stack of graphics.
 * Tests either query the dispatcher through RaycastCanvas and IsPointerOverUI, or send it a
 * PointerDown and PointerUp pair and read the counters.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

namespace lf {
namespace {

// Two overlapping buttons on a panel; each case breaks one thing and says what the point is over.
class HitTest : public UiFixture {
public:
    // Also called by hand between table cases, so it clears the old subscriptions and zeroes the
    // counters itself instead of relying on a fresh fixture object.
    void SetUp() override {
        UiFixture::SetUp();
        subs.clear();
        backClicks = frontClicks = 0;
        panel = Panel(root, "panel", {540, 960}, {800, 800});
        back = Panel(panel->GetGameObject(), "back", {400, 400}, {300, 300});
        backButton = back->GetGameObject()->AddComponent<Button>();
        front = Panel(panel->GetGameObject(), "front", {500, 400}, {300, 300});
        frontButton = front->GetGameObject()->AddComponent<Button>();
        subs.push_back(backButton->OnClick.Subscribe([this] { ++backClicks; }));
        subs.push_back(frontButton->OnClick.Subscribe([this] { ++frontClicks; }));
    }
    // In the panel's local space the buttons sit around (400,400) and (500,400): canvas = +140,+560.
    glm::vec2 OnlyBack() const { return Screen({140 + 280, 560 + 400}); }
    // The panel's min corner is (540 - 400, 960 - 400) = (140, 560). In panel space back spans x
    // 250 to 550 and front 350 to 650, so x 450 lies on both, while the 280 of OnlyBack misses
    // front.
    glm::vec2 Overlap() const { return Screen({140 + 450, 560 + 400}); }
    glm::vec2 PanelOnly() const { return Screen({140 + 100, 560 + 100}); }
    glm::vec2 Outside() const { return Screen({50, 50}); }
    void Click(glm::vec2 p) {
        dispatcher->PointerDown(p);
        dispatcher->PointerUp(p);
    }

    Image *panel, *back, *front;
    Button *backButton, *frontButton;
    int backClicks = 0, frontClicks = 0;
    std::vector<Subscription> subs;
};

TEST_F(HitTest, TopmostGraphicWinsAndClicks) {
    EXPECT_EQ(dispatcher->RaycastCanvas(canvas->ScreenToCanvas(Overlap())), front);
    EXPECT_EQ(dispatcher->RaycastCanvas(canvas->ScreenToCanvas(OnlyBack())), back);
    EXPECT_TRUE(dispatcher->IsPointerOverUI(PanelOnly()));  // a plain raycast-target panel blocks
    EXPECT_FALSE(dispatcher->IsPointerOverUI(Outside()));
    Click(Overlap());
    Click(OnlyBack());
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(HitTest, DisabledAndNonInteractableCases) {
    struct Case {
        const char* what;
        std::function<void()> change;
        glm::vec2 (HitTest::*point)() const;
        bool overUI;
        int frontClicks, backClicks;
    };
    // The lambdas read front, panel and the rest through this when they run, so they act on the
    // rebuilt objects. overUI is independent of the click counts: with a non-interactable front
    // button it is false, yet back underneath still gets no click.
    const Case cases[] = {
        {"front hidden: back takes the overlap", [this] { front->GetGameObject()->SetActive(false); },
         &HitTest::Overlap, true, 0, 1},
        {"front not a raycast target", [this] { front->RaycastTarget = false; }, &HitTest::Overlap, true, 0,
         1},
        {"front image disabled", [this] { front->SetEnabled(false); }, &HitTest::Overlap, true, 0, 1},
        {"front button not interactable: blocks, no click", [this] { frontButton->SetInteractable(false); },
         &HitTest::Overlap, false, 0, 0},
        {"group not interactable",
         [this] { panel->GetGameObject()->AddComponent<CanvasGroup>()->Interactable = false; },
         &HitTest::OnlyBack, false, 0, 0},
        {"group lets raycasts through",
         [this] { panel->GetGameObject()->AddComponent<CanvasGroup>()->BlocksRaycasts = false; },
         &HitTest::OnlyBack, false, 0, 0},
        {"input switched off: still over UI, no click", [this] { dispatcher->SetInputEnabled(false); },
         &HitTest::Overlap, true, 0, 0},
        {"a label on top is not a target",
         [this] {
             // The label is a child of front and stretched over it, so it covers the tested point;
             // the click must still reach the front button.
             GameObject* go = scene->CreateObject("label", front->GetGameObject());
             go->AddComponent<RectTransform>()->Stretch();
             go->AddComponent<Label>()->Text = "GO";
         },
         &HitTest::Overlap, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new scene, or a hidden button or an added CanvasGroup would carry over
        // into the next one.
        TearDown();
        SetUp();
        c.change();
        glm::vec2 p = (this->*c.point)();
        EXPECT_EQ(dispatcher->IsPointerOverUI(p), c.overUI);
        Click(p);
        EXPECT_EQ(frontClicks, c.frontClicks);
        EXPECT_EQ(backClicks, c.backClicks);
    }
}

TEST_F(HitTest, ReleaseOutsideCancelsAndPressedLookReverts) {
    dispatcher->PointerDown(Overlap());
    EXPECT_TRUE(frontButton->IsPressed());
    EXPECT_LT(front->GetGameObject()->GetComponent<RectTransform>()->VisualScale, 1.f);
    EXPECT_LT(front->Tint.r, 1.f);
    // Scale and tint must be back right after the release, as no frame is stepped before the
    // checks.
    dispatcher->PointerUp(Outside());
    EXPECT_FALSE(frontButton->IsPressed());
    EXPECT_FLOAT_EQ(front->GetGameObject()->GetComponent<RectTransform>()->VisualScale, 1.f);
    EXPECT_FLOAT_EQ(front->Tint.r, 1.f);
    EXPECT_EQ(frontClicks, 0);
    // Press on one button, release on another: neither clicks.
    dispatcher->PointerDown(Overlap());
    dispatcher->PointerUp(OnlyBack());
    EXPECT_EQ(frontClicks + backClicks, 0);
}

}  // namespace
}  // namespace lf

/*
 * Checks how the screen manager goes from one screen to another: slide the old one out, wait the
 * new one's delay, then open it, with input off and further requests queued meanwhile. The fixture
 * makes three screens with 0.3 s slides and delays of 0.4, 0.5 and 0.2 s, and logs both events as
 * "from>to" text. Running the pending starts opens Main, so a test begins with Main current and
 * two events already logged; those that compare later events clear the log first.
 */
#include <gtest/gtest.h>

#include "UiFrameworkFixture.h"
#include "platform/ui/Button.h"
#include "ui/GUIScreen.h"
#include "ui/GUIScreenManager.h"

namespace lf {
namespace {

std::string Name(ScreenId id) {
    return EnumText(id);
}

class Screens : public UiFrameworkFixture {
protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        // A static outlives the manager, so a value left by an earlier test would otherwise carry
        // over into this one.
        GUIScreenManager::PreviousScreendId = ScreenId::Main;
        manager = scene->CreateObject("ScreenManager")->AddComponent<GUIScreenManager>();
        manager->guiCanvas = canvas;
        manager->guiCanvasRect = canvasGo->GetComponent<RectTransform>();
        main = MakeScreen("MainScreen", ScreenId::Main, 0.4f);
        congrat = MakeScreen("CongratScreen", ScreenId::Congrat, 0.5f);
        failed = MakeScreen("LevelFailedScreen", ScreenId::LevelFailed, 0.2f);
        manager->screens = {main, congrat, failed};
        // Subscribed before the pending starts run, so the events of the very first screen are
        // logged too.
        subs.push_back(GUIScreenManager::OnScreenChanged.Subscribe(
            [this](ScreenId a, ScreenId b) { events.push_back("changed " + Name(a) + ">" + Name(b)); }));
        subs.push_back(GUIScreenManager::OnScreenWillBeShown.Subscribe(
            [this](ScreenId a, ScreenId b) { events.push_back("will " + Name(a) + ">" + Name(b)); }));
        scene->RunPendingStarts();
    }
    void TearDown() override {
        subs.clear();
        UiFrameworkFixture::TearDown();
    }
    GUIScreen* MakeScreen(const std::string& name, ScreenId id, float delay) {
        GameObject* go = scene->CreateObject(name, canvasGo);
        go->AddComponent<RectTransform>()->Stretch();
        RectTransform* panel = Element(go, name + "Panel");
        auto* s = go->AddComponent<GUIScreen>();
        s->id = id;
        s->delay = delay;
        ScreenItemTransition t;
        t.transform = panel;
        t.startPosition = {0.f, -2000.f, 0.f};
        t.endPosition = {0.f, 0.f, 0.f};
        t.time = 0.3f;
        s->transitions.push_back(t);
        go->SetActive(false);
        return s;
    }
    // Being current is not enough: the manager must also have left its transition.
    bool Shown(GUIScreen* s) const { return manager->CurrentScreen() == s && !manager->IsInTransition(); }

    GUIScreenManager* manager;
    GUIScreen *main, *congrat, *failed;
    std::vector<std::string> events;
    std::vector<Subscription> subs;
};

TEST_F(Screens, FirstScreenShowsAtOnceWithoutDelay) {
    EXPECT_EQ(manager->CurrentScreen(), main);
    EXPECT_TRUE(main->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::Main);
    EXPECT_FALSE(manager->IsInTransition());
    EXPECT_TRUE(dispatcher->InputEnabled());
    EXPECT_EQ(events, (std::vector<std::string>{"will Main>Main", "changed Main>Main"}));
    // Asking again for the current screen does nothing at all.
    manager->ShowScreenWithId(ScreenId::Main);
    // Outlasts the 0.3 s slide, so it serves two checks: no late event follows the ignored
    // request, and the panel has reached its end position.
    StepFor(1.f);
    EXPECT_EQ(events.size(), 2u);
    // The panel slid in on unscaled time.
    EXPECT_FLOAT_EQ(main->transitions[0].transform->AnchoredPosition().y, 0.f);
}

TEST_F(Screens, SwitchHidesThenWaitsTheNewScreensDelayWithInputOff) {
    events.clear();
    manager->ShowScreenWithId(ScreenId::Congrat);
    EXPECT_TRUE(manager->IsInTransition());
    EXPECT_FALSE(dispatcher->InputEnabled());
    EXPECT_EQ(events, std::vector<std::string>{"will Main>Congrat"});
    // The old screen's 0.3 s slide ends with no current screen at all, so code running during a
    // change has to expect null here.
    const float hidden = StepUntil([&] { return manager->CurrentScreen() == nullptr; });
    EXPECT_NEAR(hidden, 0.3f, 0.05f);
    EXPECT_FALSE(main->GetGameObject()->ActiveSelf());
    EXPECT_LT(main->transitions[0].transform->AnchoredPosition().y, -1999.f);
    const float shown = StepUntil([&] { return Shown(congrat); });
    // Counted from the moment the old screen was gone. The change is over once the 0.5 s delay has
    // passed; the new panel's own 0.3 s slide is not added, or this would be about 0.8.
    EXPECT_NEAR(shown, 0.5f, 0.05f);
    EXPECT_TRUE(dispatcher->InputEnabled());
    EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::Congrat);
    EXPECT_EQ(GUIScreenManager::PreviousScreendId, ScreenId::Main);
    EXPECT_EQ(events, (std::vector<std::string>{"will Main>Congrat", "changed Main>Congrat"}));
}

TEST_F(Screens, RequestsDuringAChangeQueueOncePerIdInOrder) {
    events.clear();
    manager->ShowScreenWithId(ScreenId::Congrat);
    manager->ShowScreenWithId(ScreenId::LevelFailed, 9.f);  // the delay is dropped: replayed with 0.2
    manager->ShowScreenWithId(ScreenId::Congrat);           // not current yet, so it queues
    manager->ShowScreenWithId(ScreenId::LevelFailed);
    // The second LevelFailed is dropped because that id is already waiting. Four requests
    // therefore leave one change running and two in the queue.
    EXPECT_EQ(manager->ScreensQueue(), (std::deque<ScreenId>{ScreenId::LevelFailed, ScreenId::Congrat}));
    const float congratAt = StepUntil([&] { return manager->CurrentScreen() == congrat; });
    const float failedAt = congratAt + StepUntil([&] { return manager->CurrentScreen() == failed; });
    // Congrat's 0.3 s slide out plus LevelFailed's own 0.2 s delay gives 0.5 s. Had the 9 s been
    // kept, it would be about 9.3.
    EXPECT_NEAR(failedAt - congratAt, 0.3f + 0.2f, 0.05f);
    StepUntil([&] { return Shown(congrat); });
    EXPECT_EQ(events, (std::vector<std::string>{"will Main>Congrat", "changed Main>Congrat",
                                                "will Congrat>LevelFailed", "changed Congrat>LevelFailed",
                                                "will LevelFailed>Congrat", "changed LevelFailed>Congrat"}));
    EXPECT_TRUE(manager->ScreensQueue().empty());
}

TEST_F(Screens, AfterHidingTheSameIdIsIgnoredAndAnotherShowsAtOnce) {
    manager->HideCurrentScreen();
    EXPECT_TRUE(manager->IsInTransition());
    StepFor(0.4f);
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    EXPECT_FALSE(manager->IsInTransition());
    EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::Main);  // kept for the level flow
    events.clear();
    // Nothing is on screen, yet the request is ignored because the current id is still Main. To
    // bring the same screen back, another id has to be shown in between.
    manager->ShowScreenWithId(ScreenId::Main);
    EXPECT_TRUE(events.empty());
    manager->ShowScreenWithId(ScreenId::Congrat);  // no hide step, no 0.5 s delay
    // Checked without stepping: with no screen to hide, the new one is current before the call
    // returns.
    EXPECT_EQ(manager->CurrentScreen(), congrat);
    EXPECT_TRUE(congrat->GetGameObject()->ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"will Main>Congrat", "changed Main>Congrat"}));
}

TEST_F(Screens, MissingScreensAndDoubleOpenWarn) {
    LogCapture log;
    events.clear();
    manager->ShowScreenWithId(ScreenId::NoBalls);
    EXPECT_TRUE(log.Contains("No screen to show with id = NoBalls"));
    EXPECT_EQ(events, std::vector<std::string>{"will Main>NoBalls"});  // raised before the lookup
    EXPECT_EQ(manager->CurrentScreen(), main);
    EXPECT_EQ(manager->GetScreenById(ScreenId::NoBalls), nullptr);
    EXPECT_TRUE(log.Contains("No screen with id = NoBalls"));
    EXPECT_EQ(manager->GetScreenById(ScreenId::Congrat), congrat);
    // An unknown id gives a delay of zero.
    EXPECT_FLOAT_EQ(manager->GetScreenDelay(ScreenId::NoBalls), 0.f);

    // With the id changed by hand, the request for Main gets past the same-id check and reaches
    // the one on the screen itself, which only warns. The warning names the object, MainScreen,
    // not the enum value.
    GUIScreenManager::CurrentScreenId = ScreenId::Congrat;  // out of step with the shown screen
    manager->ShowScreenWithId(ScreenId::Main);
    EXPECT_TRUE(log.Contains("Screen with id = MainScreen, already opened!"));
    EXPECT_FALSE(manager->IsInTransition());
}

TEST_F(Screens, ImmediateShowAndHideSnapAndCallBackOneFrameLater) {
    int calls = 0;
    // Switched on by hand, since this test calls the screen directly and no manager does it.
    congrat->GetGameObject()->SetActive(true);
    congrat->Show(true, [&] { ++calls; });
    EXPECT_FLOAT_EQ(congrat->transitions[0].transform->AnchoredPosition().y, 0.f);
    // Even an immediate show does not run the callback inside the call, so a caller can't count on
    // its effects when Show returns.
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    congrat->Hide(true, [&] { ++calls; });
    EXPECT_FLOAT_EQ(congrat->transitions[0].transform->AnchoredPosition().y, -2000.f);
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(Screens, SlideIgnoresSlowMotionButTheCallbackWaitsScaledTime) {
    int calls = 0;
    Time::SetTimeScale(0.5f);
    congrat->GetGameObject()->SetActive(true);
    // Puts the panel at its start, y = -2000, so the slide that follows has a distance to cover.
    congrat->Hide(true, {});
    congrat->Show(false, [&] { ++calls; });
    // 0.35 s is past the 0.3 s slide on unscaled time, but at half speed only 0.175 s of scaled
    // time has gone by, so the callback is still due. The next 0.3 s brings the scaled total to
    // 0.325, just past 0.3.
    StepFor(0.35f);
    EXPECT_FLOAT_EQ(congrat->transitions[0].transform->AnchoredPosition().y, 0.f);
    EXPECT_EQ(calls, 0);
    StepFor(0.3f);
    EXPECT_EQ(calls, 1);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1.f);
}

TEST_F(Screens, ButtonsDoNotClickDuringAChange) {
    RectTransform* rt = Element(main->GetGameObject(), "Button");
    rt->GetGameObject()->AddComponent<Image>();
    int clicks = 0;
    auto sub = rt->GetGameObject()->AddComponent<Button>()->OnClick.Subscribe([&] { ++clicks; });
    auto click = [&] {
        glm::vec2 p = canvas->CanvasToScreen({540.f, 960.f});
        dispatcher->PointerDown(p);
        dispatcher->PointerUp(p);
    };
    // Shows that the point really hits the button; without this, the missing click later would
    // prove nothing.
    click();
    EXPECT_EQ(clicks, 1);
    manager->ShowScreenWithId(ScreenId::Congrat);
    Step();
    ASSERT_TRUE(main->GetGameObject()->ActiveSelf());  // still sliding out, still under the finger
    // The lock stops clicks but not hit testing: the pointer still counts as over the UI during a
    // change.
    EXPECT_TRUE(dispatcher->IsPointerOverUI(canvas->CanvasToScreen({540.f, 960.f})));
    click();
    EXPECT_EQ(clicks, 1);
    StepUntil([&] { return Shown(congrat); });
    EXPECT_TRUE(dispatcher->InputEnabled());
}

TEST_F(Screens, CursorFollowsScreenPointsAndSwitches) {
    RectTransform* cursor = Element(canvasGo, "Cursor");
    // An offset away from zero, so the move has to place the cursor outright; adding to the old
    // position would miss the target.
    cursor->SetAnchoredPosition({50.f, -20.f});
    manager->cursorRoot = cursor;
    manager->MoveCursor(canvas->CanvasToScreen({300.f, 1500.f}));
    EXPECT_NEAR(cursor->Frame().origin.x, 300.f, 1e-3f);
    EXPECT_NEAR(cursor->Frame().origin.y, 1500.f, 1e-3f);
    manager->EnableCursor(false);
    EXPECT_FALSE(cursor->GetGameObject()->ActiveSelf());
    manager->EnableCursor(true);
    EXPECT_TRUE(cursor->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace lf

/*
 * Drives the popup manager through showing, queueing, closing and hiding, and checks the overlay,
 * the input lock and the events on the way. The fixture puts a fade image and two sliding popups
 * under one canvas, Settings with no delay and CarsGarage with 0.2 s, and records show and close
 * events as text. Tests ask the manager for a change, step time until a condition holds, and
 * compare the elapsed seconds with the delay or the 0.4 s slide.
 */
#include <gtest/gtest.h>

#include "UiFrameworkFixture.h"
#include "ui/GUIPopup.h"
#include "ui/GUIPopupManager.h"

namespace lf {
namespace {

class Popups : public UiFrameworkFixture {
protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        GameObject* fadeGo = scene->CreateObject("Fade", canvasGo);
        fadeGo->AddComponent<RectTransform>()->Stretch();
        fade = fadeGo->AddComponent<Image>();
        int resets = 0;
        // Declared after the counter it captures by reference, so it is destroyed first when SetUp
        // returns.
        auto resetSub = GUIPopupManager::OnPopupManagerReseted.Subscribe([&] { ++resets; });
        // Scene-set fields are in place before Awake, as templates build inactive.
        GameObject* managerGo = scene->CreateObject("PopupManager");
        managerGo->SetActive(false);
        manager = managerGo->AddComponent<GUIPopupManager>();
        manager->fade = fade;
        settings = MakePopup("SettingsPopup", PopupId::Settings, 0.f);
        garage = MakePopup("GaragePopup", PopupId::CarsGarage, 0.2f);
        manager->popups = {settings, garage};
        managerGo->SetActive(true);
        scene->RunPendingStarts();
        EXPECT_EQ(resets, 1);
        subs.push_back(GUIPopupManager::OnPopupShowed.Subscribe(
            [this](PopupId id) { events.push_back("showed " + EnumText(id)); }));
        subs.push_back(GUIPopupManager::OnPopupClosed.Subscribe(
            [this](PopupId id) { events.push_back("closed " + EnumText(id)); }));
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are dropped before the base takes the scene
        // down.
        subs.clear();
        UiFrameworkFixture::TearDown();
    }
    GUIPopup* MakePopup(const std::string& name, PopupId id, float delay) {
        GameObject* go = scene->CreateObject(name, canvasGo);
        go->AddComponent<RectTransform>()->Stretch();
        auto* p = go->AddComponent<GUIPopup>();
        p->id = id;
        p->delay = delay;
        ScreenItemTransition t;
        t.transform = Element(go, name + "Window");
        t.startPosition = {0.f, -1500.f, 0.f};
        t.time = 0.4f;
        p->transitions.push_back(t);
        // Left inactive, so a popup found active later was switched on by the manager.
        go->SetActive(false);
        return p;
    }
    bool FadeUp() const { return fade->GetGameObject()->ActiveSelf(); }

    GUIPopupManager* manager;
    Image* fade;
    GUIPopup *settings, *garage;
    std::vector<std::string> events;
    std::vector<Subscription> subs;
};

TEST_F(Popups, ShowDimsTheScreenAndBlocksInputWhileSliding) {
    EXPECT_FALSE(FadeUp());
    EXPECT_FLOAT_EQ(fade->Color.a, 0.f);
    manager->ShowPopupWithId(PopupId::CarsGarage);
    EXPECT_EQ(manager->CurrentPopup(), nullptr);  // waiting out its 0.2 s delay: not open yet
    const float opened = StepUntil([&] { return manager->CurrentPopup() != nullptr; });
    EXPECT_NEAR(opened, 0.2f, 0.05f);
    EXPECT_TRUE(garage->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(manager->IsInTransition());
    EXPECT_FALSE(dispatcher->InputEnabled());
    EXPECT_TRUE(FadeUp());
    EXPECT_EQ(events, std::vector<std::string>{"showed CarsGarage"});
    const float slid = StepUntil([&] { return !manager->IsInTransition(); });
    EXPECT_NEAR(slid, 0.4f, 0.05f);
    EXPECT_TRUE(dispatcher->InputEnabled());
    // The slide is over by now, but the fade gets a little more time before its final colour is
    // checked.
    StepFor(0.2f);
    EXPECT_NEAR(fade->Color.a, 0.85f, 1e-4f);
    EXPECT_NEAR(fade->Color.r, 33.f / 255.f, 1e-4f);
}

TEST_F(Popups, QueuedPopupFollowsWithTheOverlayKeptUp) {
    manager->ShowPopupWithId(PopupId::Settings);
    // Longer than the 0.4 s slide, so Settings is fully open and the next request has to wait in
    // the queue.
    StepFor(0.6f);
    manager->ShowPopupWithId(PopupId::CarsGarage);
    EXPECT_TRUE(manager->IsCurrentOrQueued(PopupId::CarsGarage));
    EXPECT_TRUE(manager->IsCurrentOrQueued(PopupId::Settings));
    EXPECT_FALSE(manager->IsCurrentOrQueued(PopupId::Rate));
    manager->CloseCurrentPopup();
    EXPECT_EQ(events, (std::vector<std::string>{"showed Settings", "closed Settings"}));  // at once
    bool overlayDropped = false;
    StepUntil([&] {
        // Latched inside the predicate, which runs as time is stepped, so an overlay that dropped
        // briefly between the two popups is still caught. A single check after the wait would miss
        // it.
        overlayDropped = overlayDropped || !FadeUp();
        return manager->CurrentPopup() == garage;
    });
    EXPECT_FALSE(overlayDropped);
    EXPECT_FALSE(settings->GetGameObject()->ActiveSelf());
    EXPECT_EQ(events.back(), "showed CarsGarage");
    EXPECT_TRUE(manager->PopupsQueue().empty());
}

TEST_F(Popups, ClosingTheLastPopupFadesOutOverItsSlideTime) {
    manager->ShowPopupWithId(PopupId::Settings);
    StepFor(1.f);
    events.clear();
    manager->HidePopupWithId(PopupId::CarsGarage);  // not the open one: ignored
    EXPECT_FALSE(manager->IsInTransition());
    manager->HidePopupWithId(PopupId::Settings);
    EXPECT_TRUE(manager->IsInTransition());
    // Half of the 0.4 s slide. A fade falling evenly from 0.85 would be near 0.425 here, and the
    // wide bounds of 0.2 and 0.65 leave room for step size.
    StepFor(0.2f);
    // With nothing queued the close event waits for the slide to end, while in the queued case
    // above it is raised inside the close call.
    EXPECT_TRUE(events.empty());
    EXPECT_GT(fade->Color.a, 0.2f);
    EXPECT_LT(fade->Color.a, 0.65f);
    // The 0.2 s already stepped is added, so the total is measured from the hide request.
    const float closed = 0.2f + StepUntil([&] { return !events.empty(); });
    EXPECT_NEAR(closed, 0.4f, 0.05f);
    EXPECT_EQ(events, std::vector<std::string>{"closed Settings"});
    EXPECT_FALSE(FadeUp());
    StepFor(0.1f);
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
    EXPECT_FALSE(manager->IsInTransition());
}

TEST_F(Popups, UnknownIdsWarnAndHideAllLeavesStateAlone) {
    LogCapture log;
    manager->ShowPopupWithId(PopupId::Rate);
    EXPECT_TRUE(log.Contains("No popup to show with id = Rate"));
    StepFor(0.1f);
    EXPECT_EQ(manager->CurrentPopup(), nullptr);

    manager->ShowPopupWithId(PopupId::Settings);
    StepFor(0.6f);
    manager->QueuePopup(PopupId::CarsGarage);
    manager->QueuePopup(PopupId::CarsGarage);  // no duplicate check
    EXPECT_EQ(manager->PopupsQueue().size(), 2u);
    // Hiding all only snaps the popup off: Settings goes inactive with its window back near y =
    // -1500. The manager still reports it as current, keeps both queued entries and leaves the
    // overlay up, so this call does not stand in for closing.
    manager->HideAllPopups();
    EXPECT_FALSE(settings->GetGameObject()->ActiveSelf());
    EXPECT_LT(settings->transitions[0].transform->AnchoredPosition().y, -1499.f);
    EXPECT_EQ(manager->CurrentPopup(), settings);
    EXPECT_EQ(manager->PopupsQueue().size(), 2u);
    EXPECT_TRUE(FadeUp());
}

}  // namespace
}  // namespace lf

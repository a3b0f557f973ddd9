#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/input/Gestures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFocusNavigator.h"
#include "platform/ui/UIInputDispatcher.h"

namespace lf {
namespace {

// A cross of buttons round a centre one (canvas units; the canvas is 1080x1920 at scale 0.5),
// driven by key and controller events through the gestures, as the window feeds them.
class FocusNavigation : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        gestures.SetScreenSize(540, 960);
        root = scene->CreateObject("Canvas");
        root->AddComponent<Canvas>()->SetViewport({0, 0, 540, 960});
        root->AddComponent<RectTransform>();
        root->AddComponent<UIInputDispatcher>();
        nav = root->AddComponent<UIFocusNavigator>();
        screen = scene->CreateObject("screen", root);
        screen->AddComponent<RectTransform>()->Stretch();
        // The far right one is further than the near one off the row: the row wins.
        for (auto [name, at] : std::vector<std::pair<const char*, glm::vec2>>{{"centre", {540, 960}},
                                                                             {"up", {540, 1400}},
                                                                             {"down", {540, 500}},
                                                                             {"left", {200, 960}},
                                                                             {"right", {900, 960}},
                                                                             {"upRight", {760, 1250}}})
            buttons[name] = AddButton(screen, name, at);
    }
    Button* AddButton(GameObject* parent, const std::string& name, glm::vec2 at) {
        GameObject* go = scene->CreateObject(name, parent);
        go->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, at, {160, 100});
        go->AddComponent<Image>();
        Button* b = go->AddComponent<Button>();
        subs.push_back(b->OnClick.Subscribe([this, name] { clicks.push_back(name); }));
        return b;
    }
    static SDL_Event Key(SDL_Scancode code, bool down = true, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    void Press(SDL_Scancode code) {
        gestures.Feed(Key(code));
        gestures.Feed(Key(code, false));
    }
    std::string FocusName() const {
        for (auto& [name, b] : buttons)
            if (nav->Focused() == b) return name;
        return "none";
    }

    Gestures gestures;
    GameObject* root = nullptr;
    GameObject* screen = nullptr;
    UIFocusNavigator* nav = nullptr;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
    std::vector<Subscription> subs;
};

TEST_F(FocusNavigation, FirstKeyShowsTheRingOnTheMiddleButtonThenEachDirectionGoesToTheNearest) {
    EXPECT_FALSE(nav->RingVisible());
    Press(SDL_SCANCODE_RIGHT);  // shows, does not move
    EXPECT_TRUE(nav->RingVisible());
    EXPECT_EQ(FocusName(), "centre");

    struct Step {
        SDL_Event event;
        const char* expected;
    };
    const std::vector<Step> steps{
        {Key(SDL_SCANCODE_UP), "up"},          {Key(SDL_SCANCODE_S), "centre"},
        {Key(SDL_SCANCODE_DOWN), "down"},      {Key(SDL_SCANCODE_W), "centre"},
        {Key(SDL_SCANCODE_LEFT), "left"},      {Key(SDL_SCANCODE_D), "centre"},
        {Key(SDL_SCANCODE_RIGHT), "right"},    {Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "centre"},
        {Pad(SDL_CONTROLLER_BUTTON_DPAD_UP), "up"}, {Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "upRight"},
        {Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "right"},
    };
    for (const Step& s : steps) {
        gestures.Feed(s.event);
        EXPECT_EQ(FocusName(), s.expected) << "after a step to " << s.expected;
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigation, SkipsDisabledInactiveAndFadedButtons) {
    buttons["up"]->SetInteractable(false);
    buttons["left"]->GetGameObject()->SetActive(false);
    buttons["right"]->SetEnabled(false);
    buttons["down"]->GetGameObject()->AddComponent<CanvasGroup>()->Alpha = 0.f;
    Press(SDL_SCANCODE_UP);
    ASSERT_EQ(FocusName(), "centre");
    Press(SDL_SCANCODE_UP);
    EXPECT_EQ(FocusName(), "upRight");  // the disabled one straight above is passed over
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(FocusName(), "centre");
    // Nothing left below or to the left: the focus lets go and the keys are the game's again.
    Press(SDL_SCANCODE_LEFT);
    EXPECT_FALSE(nav->RingVisible());
    Press(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigation, PressKeysTapTheFocusedButtonOnceAndOnlyWhileTheRingShows) {
    bool fire = false;
    subs.push_back(gestures.OnPadFire.Subscribe([&](bool held) { fire = fire || held; }));
    Press(SDL_SCANCODE_SPACE);  // no ring: the fire button, no click
    EXPECT_TRUE(fire);
    EXPECT_TRUE(clicks.empty());
    fire = false;

    gestures.Feed(Key(SDL_SCANCODE_RETURN));  // Enter with no ring only shows it
    EXPECT_TRUE(nav->RingVisible());
    EXPECT_TRUE(clicks.empty());
    gestures.Feed(Key(SDL_SCANCODE_RETURN, true, true));  // a held key's repeats press nothing more
    gestures.Feed(Key(SDL_SCANCODE_RETURN, false));
    EXPECT_TRUE(clicks.empty());

    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"centre"}));
    Press(SDL_SCANCODE_UP);
    gestures.Feed(Key(SDL_SCANCODE_SPACE));
    gestures.Feed(Key(SDL_SCANCODE_SPACE, true, true));
    gestures.Feed(Key(SDL_SCANCODE_SPACE, false));
    gestures.Feed(Pad(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(clicks, (std::vector<std::string>{"centre", "up", "up"}));
    EXPECT_FALSE(fire) << "a press the focus took is not also a shot";
    EXPECT_FALSE(gestures.IsDown());

    // A button switched off since it was focused is not pressed: the ring moves off it first.
    buttons["up"]->SetInteractable(false);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_EQ(FocusName(), "centre");
}

TEST_F(FocusNavigation, AMouseOrTouchHidesTheRingAndANavigationTapIsRecordedAsATap) {
    std::vector<Gestures::Input> taken;
    subs.push_back(gestures.OnInput.Subscribe([&](Gestures::Input i, glm::vec2) {
        if (i != Gestures::Input::Aim) taken.push_back(i);  // the arrows also aim
    }));
    Press(SDL_SCANCODE_DOWN);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"centre"}));
    EXPECT_EQ(taken, (std::vector<Gestures::Input>{Gestures::Input::Down, Gestures::Input::Up}));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 3;
    gestures.Feed(motion);
    EXPECT_FALSE(nav->RingVisible());
    Press(SDL_SCANCODE_RETURN);  // shows the ring again, presses nothing
    EXPECT_TRUE(nav->RingVisible());
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.9f;
    finger.tfinger.y = 0.9f;
    gestures.Feed(finger);
    EXPECT_FALSE(nav->RingVisible());
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(FocusNavigation, FocusGoesToTheTopmostPopupAndComesBackWhenItCloses) {
    Press(SDL_SCANCODE_LEFT);
    Press(SDL_SCANCODE_LEFT);
    ASSERT_EQ(FocusName(), "left");

    // A popup over a full-screen dimming panel that takes the taps meant for the screen.
    GameObject* popup = scene->CreateObject("popup", root);
    popup->AddComponent<RectTransform>()->Stretch();
    popup->AddComponent<Image>();
    // It slides in from off the canvas: for a moment nothing can take the focus.
    buttons["ok"] = AddButton(popup, "ok", {1700, 700});
    buttons["close"] = AddButton(popup, "close", {2060, 1500});
    Step();
    EXPECT_FALSE(nav->RingVisible());
    Press(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(clicks.empty());
    buttons["ok"]->GetGameObject()->GetComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 700},
                                                                        {160, 100});
    buttons["close"]->GetGameObject()->GetComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f},
                                                                           {900, 1500}, {160, 100});
    Step();
    EXPECT_EQ(FocusName(), "ok");
    EXPECT_TRUE(nav->RingVisible());
    Press(SDL_SCANCODE_LEFT);  // the screen's buttons under the popup are out of reach
    EXPECT_FALSE(nav->RingVisible());
    Press(SDL_SCANCODE_UP);
    Press(SDL_SCANCODE_UP);
    EXPECT_EQ(FocusName(), "close");
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"close"}));

    popup->SetActive(false);
    Step();
    EXPECT_EQ(FocusName(), "left");
    EXPECT_TRUE(nav->RingVisible());
}

}  // namespace
}  // namespace lf

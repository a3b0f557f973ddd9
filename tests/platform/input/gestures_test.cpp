/*
 * Tests how window events, injected touches and replayed inputs become gestures. The fixture turns
 * each start, held and up report into a line of text, and a test feeds events and then compares
 * the whole list. Starts and ups are reported as they are fed, while a held report comes from
 * EndFrame, so where the EndFrame calls stand decides which lines appear. The last test records
 * the inputs of one run and replays them frame by frame, expecting the same lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/input/Gestures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInputDispatcher.h"

namespace lf {
namespace {

// Records every gesture as a line, so a whole sequence compares in one check.
class GestureLog : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The size is needed to turn window rows upside down and to scale finger positions, so it
        // must be set before any event is fed.
        gestures.SetScreenSize(540, 960);
        subs.push_back(
            gestures.OnTouchStart.Subscribe([this](glm::vec2 p, bool ui) { Add("start", p, {}, ui); }));
        subs.push_back(gestures.OnTouchHeld.Subscribe(
            [this](glm::vec2 p, glm::vec2 d, bool ui) { Add("held", p, d, ui); }));
        subs.push_back(gestures.OnTouchUp.Subscribe([this](glm::vec2 p, bool ui) { Add("up", p, {}, ui); }));
    }
    void Add(const char* what, glm::vec2 p, glm::vec2 d, bool ui) {
        char buf[96];
        // Coordinates are rounded to whole points, which hides float noise from the finger
        // scaling. Starts and ups pass an empty delta, so they read d0,0.
        std::snprintf(buf, sizeof buf, "%s %.0f,%.0f d%.0f,%.0f%s", what, p.x, p.y, d.x, d.y,
                      ui ? " ui" : "");
        lines.emplace_back(buf);
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position must go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // x and y are fractions of the window, from 0 to 1. All fingers share one touch device, so
    // only the id tells them apart.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    Gestures gestures;
    // Declared after gestures, so the subscriptions are destroyed first, while the object they
    // belong to still exists.
    std::vector<Subscription> subs;
    std::vector<std::string> lines;
};

TEST_F(GestureLog, MousePhasesWithPerFrameDeltaInScreenPoints) {
    gestures.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 860));  // window rows run top-down
    gestures.EndFrame();
    // Two moves in one frame make one held report with the summed delta: from (100, 100) to (130,
    // 120) is (30, 20).
    gestures.Feed(Mouse(SDL_MOUSEMOTION, 110, 850));
    gestures.Feed(Mouse(SDL_MOUSEMOTION, 130, 840));
    gestures.EndFrame();
    gestures.EndFrame();  // held still
    // The lift carries a new position, which shows in the up line; the EndFrame after it adds no
    // held line.
    gestures.Feed(Mouse(SDL_MOUSEBUTTONUP, 135, 840));
    gestures.EndFrame();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"start 100,100 d0,0", "held 100,100 d0,0", "held 130,120 d30,20",
                                        "held 130,120 d0,0", "up 135,120 d0,0"}));
    EXPECT_FALSE(gestures.IsDown());
}

TEST_F(GestureLog, OnlyTheFirstFingerCounts) {
    gestures.Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    gestures.Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // second finger: ignored
    gestures.Feed(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    // On a screen 540 wide, 0.5 is 270 and 0.6 is 324, hence the delta of 54.
    gestures.Feed(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f));
    gestures.EndFrame();
    // Lifting the ignored finger must not end the touch, so this frame still reports held.
    gestures.Feed(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    gestures.EndFrame();
    gestures.Feed(Finger(SDL_FINGERUP, 7, 0.6f, 0.5f));
    // The mouse's synthetic twin of a touch is not a second source.
    SDL_Event twin = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    twin.button.which = SDL_TOUCH_MOUSEID;
    gestures.Feed(twin);
    gestures.EndFrame();
    EXPECT_EQ(lines, (std::vector<std::string>{"start 270,480 d0,0", "held 324,480 d54,0",
                                               "held 324,480 d0,0", "up 324,480 d0,0"}));
}

TEST_F(GestureLog, InjectedTouchesAndKeys) {
    int back = 0, shots = 0;
    auto b = gestures.OnBack.Subscribe([&] { ++back; });
    auto s = gestures.OnScreenshotKey.Subscribe([&] { ++shots; });
    // Injected points are already in screen points: y is not turned over as it is for mouse
    // events.
    gestures.InjectDown({10, 10});
    gestures.InjectMove({15, 30});
    gestures.InjectUp({15, 30});  // down and up in one frame: no held report
    gestures.EndFrame();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    gestures.Feed(key);
    // The same key event marked as a repeat must not count as a second Back.
    key.key.repeat = 1;
    gestures.Feed(key);
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_F12;
    gestures.Feed(key);
    EXPECT_EQ(lines, (std::vector<std::string>{"start 10,10 d0,0", "up 15,30 d0,0"}));
    EXPECT_EQ(back, 1);
    EXPECT_EQ(shots, 1);
}

TEST_F(GestureLog, OverUIFlagComesFromTheDispatcherAndRoutesClicks) {
    GameObject* root = scene->CreateObject("Canvas");
    root->AddComponent<Canvas>()->SetViewport({0, 0, 540, 960});
    root->AddComponent<RectTransform>();
    root->AddComponent<UIInputDispatcher>();
    GameObject* go = scene->CreateObject("button", root);
    // 200 canvas units cover 100 screen points at this viewport, so (50, 50) and (20, 20) hit the
    // button and (150, 150) misses it.
    go->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});  // screen 0..100
    go->AddComponent<Image>();
    int clicks = 0;
    auto sub = go->AddComponent<Button>()->OnClick.Subscribe([&] { ++clicks; });

    gestures.InjectDown({50, 50});
    gestures.InjectMove({150, 150});  // slides off the button: still a UI touch
    gestures.EndFrame();
    gestures.InjectUp({150, 150});
    gestures.InjectDown({300, 300});
    gestures.InjectUp({300, 300});
    gestures.InjectDown({20, 20});
    gestures.InjectUp({20, 20});
    EXPECT_EQ(lines, (std::vector<std::string>{"start 50,50 d0,0 ui", "held 150,150 d100,100 ui",
                                               "up 150,150 d0,0 ui", "start 300,300 d0,0", "up 300,300 d0,0",
                                               "start 20,20 d0,0 ui", "up 20,20 d0,0 ui"}));
    // Only the third touch clicks: the first was released off the button and the second never
    // touched it.
    EXPECT_EQ(clicks, 1);
}

// What a recording hears, fed back with the window's own input switched off, gives the game the
// same gestures: the ignored second finger and the lift's last move are not inputs of their own.
TEST_F(GestureLog, TakenInputsReplayToTheSameGestures) {
    struct Taken {
        Gestures::Input input;
        glm::vec2 p;
    };
    std::vector<Taken> taken;
    int back = 0, focus = 0;
    subs.push_back(gestures.OnInput.Subscribe([&](Gestures::Input i, glm::vec2 p) { taken.push_back({i, p}); }));
    subs.push_back(gestures.OnBack.Subscribe([&] { ++back; }));
    subs.push_back(gestures.OnFocusLost.Subscribe([&] { ++focus; }));
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;

    // Frame by frame: each inner list is fed, then the frame ends.
    const std::vector<std::vector<SDL_Event>> frames = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 100, 860), Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f)},
        {Mouse(SDL_MOUSEMOTION, 110, 850), Finger(SDL_FINGERMOTION, 3, 0.2f, 0.2f), Mouse(SDL_MOUSEMOTION, 130, 840)},
        {},
        {Mouse(SDL_MOUSEBUTTONUP, 135, 830), escape},
        {lost},
    };
    // The totals come out as 1, 3, 3, 5 and 6; the replay uses them to put each input back into
    // its own frame.
    std::vector<size_t> takenBy;  // inputs taken when each frame ended
    for (const auto& events : frames) {
        for (const SDL_Event& e : events) gestures.Feed(e);
        // Noted before EndFrame, since the replay also has to deliver a frame's inputs before it
        // ends the frame.
        takenBy.push_back(taken.size());
        gestures.EndFrame();
    }
    ASSERT_EQ(taken.size(), 6u);  // down, move, move, up, back, focus
    EXPECT_EQ(taken[3].input, Gestures::Input::Up);
    // The row is turned over: 960 - 830 = 130. The move within the lift shows only here, as no
    // separate input.
    EXPECT_EQ(taken[3].p, glm::vec2(135, 130));
    const std::vector<std::string> live = lines;
    ASSERT_EQ(back, 1);
    ASSERT_EQ(focus, 1);

    lines.clear();
    // A copy is needed because the OnInput subscription is still active and adds to taken during
    // the replay.
    const std::vector<Taken> recorded = taken;
    gestures.SetLiveInput(false);
    size_t next = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        // The window's own events arrive too and are not taken.
        for (const SDL_Event& e : frames[f]) gestures.Feed(e);
        // next carries over from frame to frame, so each input is replayed once and the empty
        // frame replays none.
        for (; next < takenBy[f]; ++next) gestures.Replay(recorded[next].input, recorded[next].p);
        gestures.EndFrame();
    }
    EXPECT_EQ(lines, live);
    EXPECT_EQ(back, 2);
    EXPECT_EQ(focus, 2);
    // Replayed inputs are announced through OnInput as well, so six more follow the first six.
    ASSERT_EQ(taken.size(), 12u);
    for (size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(taken[6 + i].input, recorded[i].input) << i;
        EXPECT_EQ(taken[6 + i].p, recorded[i].p) << i;
    }
}

}  // namespace
}  // namespace lf

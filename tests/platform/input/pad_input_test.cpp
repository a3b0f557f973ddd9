/*
 * Tests how keys, controller buttons, the stick and the trigger combine into one direction and one
 * fire state. The helpers build bare SDL events, which go either straight into a PadInput or
 * through Gestures, where changes also become inputs that can be replayed. State is kept between
 * events, so what a test expects depends on everything fed to that object before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Gestures.h"
#include "platform/input/PadInput.h"

namespace lf {
namespace {

// Only the scancode is filled in, so these tests depend on the key's physical place and not on its
// symbol.
SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Button(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// The value must stay within -1 to 1: a larger one would not fit the 16-bit field after scaling.
SDL_Event Axis(SDL_GameControllerAxis a, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = static_cast<Sint16>(value * 32767.f);
    return e;
}

// A pad with the fire button's state recorded whenever it changes.
class PadInputTest : public ::testing::Test {
protected:
    void Feed(const SDL_Event& e) {
        const bool was = pad.FireHeld();
        pad.Feed(e);
        // Only changes are stored, so two presses that overlap give a single true and a single
        // false.
        if (pad.FireHeld() != was) fires.push_back(pad.FireHeld());
    }
    PadInput pad;
    std::vector<bool> fires;
};

TEST_F(PadInputTest, DirectionFromKeysDpadAndStick) {
    // S and D give 0.7071 on each axis because a diagonal is brought back to length 1. The two
    // stick cases fit a dead zone of 0.25 with the rest stretched to full range: 0.2 gives 0, and
    // (0.625 - 0.25) / 0.75 = 0.5.
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        glm::vec2 direction;
    } cases[] = {
        {"nothing", {}, {0.f, 0.f}},
        {"arrow left", {Key(SDL_SCANCODE_LEFT, true)}, {-1.f, 0.f}},
        {"W is up", {Key(SDL_SCANCODE_W, true)}, {0.f, 1.f}},
        {"S and D", {Key(SDL_SCANCODE_S, true), Key(SDL_SCANCODE_D, true)}, {0.7071068f, -0.7071068f}},
        {"opposite keys cancel", {Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_RIGHT, true)}, {0.f, 0.f}},
        {"released", {Key(SDL_SCANCODE_UP, true), Key(SDL_SCANCODE_UP, false)}, {0.f, 0.f}},
        {"d-pad down", {Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)}, {0.f, -1.f}},
        {"stick at rest noise", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.2f)}, {0.f, 0.f}},
        // SDL's stick y points down; pushing it up is negative.
        {"stick up, full", {Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.f)}, {0.f, 1.f}},
        {"stick half past the dead zone", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.625f)}, {0.5f, 0.f}},
        {"key and stick together stay at most 1",
         {Key(SDL_SCANCODE_RIGHT, true), Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.f)},
         {1.f, 0.f}},
        {"other keys move nothing", {Key(SDL_SCANCODE_Q, true), Key(SDL_SCANCODE_RETURN, true)}, {0.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pad for each case, so keys left down in one case do not leak into the next.
        PadInput fresh;
        for (const SDL_Event& e : c.events) fresh.Feed(e);
        // The tolerance covers the rounding of stick values to whole steps.
        EXPECT_NEAR(fresh.Direction().x, c.direction.x, 1e-3f);
        EXPECT_NEAR(fresh.Direction().y, c.direction.y, 1e-3f);
        EXPECT_FALSE(fresh.FireHeld());
    }
}

TEST_F(PadInputTest, FireIsHeldUntilTheLastButtonLetsGo) {
    Feed(Key(SDL_SCANCODE_SPACE, true));
    Feed(Key(SDL_SCANCODE_SPACE, true, true));  // key repeat
    EXPECT_TRUE(pad.FireHeld());
    Feed(Button(SDL_CONTROLLER_BUTTON_A, true));
    // A went down before Space came up, so there is no moment without a held button and no change
    // is recorded.
    Feed(Key(SDL_SCANCODE_SPACE, false));
    EXPECT_TRUE(pad.FireHeld());  // A still down
    Feed(Button(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_EQ(fires, (std::vector<bool>{true, false}));

    fires.clear();
    // 0.3 is too light a pull to fire and 0.8 is enough; going on to 0.9 is not a new press.
    Feed(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f));
    EXPECT_FALSE(pad.FireHeld());
    Feed(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f));
    Feed(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f));
    // The shoulder button takes over before the trigger is let go, so fire stays held across both.
    Feed(Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    Feed(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f));
    Feed(Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false));
    EXPECT_EQ(fires, (std::vector<bool>{true, false}));
}

TEST_F(PadInputTest, LosingFocusOrTheControllerLetsGo) {
    Feed(Key(SDL_SCANCODE_SPACE, true));
    Feed(Key(SDL_SCANCODE_LEFT, true));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up events are fed: losing focus alone has to clear both the fire state and the
    // direction.
    Feed(focus);
    EXPECT_FALSE(pad.FireHeld());
    EXPECT_EQ(pad.Direction(), glm::vec2(0.f));
    EXPECT_EQ(fires, (std::vector<bool>{true, false}));

    // A pulled controller lets go of its own buttons, not of the keyboard's.
    fires.clear();
    Feed(Key(SDL_SCANCODE_UP, true));
    Feed(Button(SDL_CONTROLLER_BUTTON_A, true));
    Feed(Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // The buttons above carry device id 0, so the release expected here does not rest on matching
    // ids.
    removed.cdevice.which = 1234;
    Feed(removed);
    EXPECT_FALSE(pad.FireHeld());
    // Up comes from the keyboard and stays; the d-pad's left goes with the controller.
    EXPECT_EQ(pad.Direction(), glm::vec2(0.f, 1.f));
    EXPECT_EQ(fires, (std::vector<bool>{true, false}));
}

TEST(PadThroughGestures, ChangesAreInputsThatAReplayFeedsBack) {
    Gestures g;
    std::vector<std::pair<Gestures::Input, glm::vec2>> inputs;
    Subscription heard = g.OnInput.Subscribe([&](Gestures::Input i, glm::vec2 p) {
        inputs.push_back({i, p});
    });
    std::vector<bool> fires;
    Subscription fired = g.OnPadFire.Subscribe([&](bool held) { fires.push_back(held); });
    g.Feed(Key(SDL_SCANCODE_RIGHT, true));
    // Had this repeat counted, a second Aim would stand in the expected list.
    g.Feed(Key(SDL_SCANCODE_RIGHT, true, true));  // no change, no input
    g.Feed(Key(SDL_SCANCODE_SPACE, true));
    g.Feed(Key(SDL_SCANCODE_SPACE, false));
    using I = Gestures::Input;
    // A Fire input carries its state in x: 1 for pressed, 0 for let go.
    const std::vector<std::pair<I, glm::vec2>> expected = {
        {I::Aim, {1.f, 0.f}}, {I::Fire, {1.f, 0.f}}, {I::Fire, {0.f, 0.f}}};
    EXPECT_EQ(inputs, expected);
    EXPECT_EQ(fires, (std::vector<bool>{true, false}));
    // The right arrow was never released, so the aim outlasts the shot.
    EXPECT_EQ(g.PadAim(), glm::vec2(1.f, 0.f));
    EXPECT_FALSE(g.IsDown());  // no finger: the UI under the cursor is not pressed

    // A controller's Start is Back.
    int backs = 0;
    Subscription back = g.OnBack.Subscribe([&] { ++backs; });
    g.Feed(Button(SDL_CONTROLLER_BUTTON_START, true));
    EXPECT_EQ(backs, 1);

    // Replaying: the keyboard is not heard, the recorded inputs are.
    Gestures replayed;
    // Turning live input off silences Feed but not Replay.
    replayed.SetLiveInput(false);
    replayed.Feed(Key(SDL_SCANCODE_SPACE, true));
    EXPECT_FALSE(replayed.PadFireHeld());
    replayed.Replay(I::Aim, {0.f, -1.f});
    // Here x is 1, so this replays a press, and fire stays held because no release follows.
    replayed.Replay(I::Fire, {1.f, 0.f});
    EXPECT_TRUE(replayed.PadFireHeld());
    EXPECT_EQ(replayed.PadAim(), glm::vec2(0.f, -1.f));
}

}  // namespace
}  // namespace lf

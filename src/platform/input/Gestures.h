#pragma once
#include <SDL.h>

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Event.h"
#include "platform/input/PadInput.h"

namespace lf {

// One-finger gestures from SDL mouse and touch events, or injected by the autoplay bot and
// tests through the same path. Positions are screen points: pixels from the window's
// bottom-left corner, y up (the canvas' convention). Only the first finger counts; others are
// ignored until it lifts.
//
// Frame use: Feed() every SDL event, then EndFrame() once: a finger that is down raises
// OnTouchHeld with its movement since the last EndFrame (zero when it did not move).
// "Over UI" is asked of the UI dispatcher when the finger goes down and kept for the whole
// touch, so a press that began on a button never turns into play.
class Gestures {
public:
    Gestures();
    ~Gestures();
    Gestures(const Gestures&) = delete;
    Gestures& operator=(const Gestures&) = delete;

    // The instance the app made; null before that.
    static Gestures* Instance();

    Event<glm::vec2, bool> OnTouchStart;            // position, over UI
    Event<glm::vec2, glm::vec2, bool> OnTouchHeld;  // position, movement this frame (pixels), over UI
    Event<glm::vec2, bool> OnTouchUp;               // position, over UI
    Event<> OnBack;                                 // Escape, or a controller's Start or B
    // The arrows, WASD and the d-pad also move the menus' focus ring, and Enter (or Space and A
    // while the ring shows) taps the focused button: see UIFocusNavigator.
    Event<> OnFocusLost;                            // the window lost the keyboard focus
    Event<> OnScreenshotKey;                        // F12

    // Everything the game takes in that changes it, in the order taken: a finger going down,
    // moving, lifting (screen point), Back and the focus loss (no point), the keyboard's or a
    // controller's fire button (x: 1 held, 0 let go) and aim direction (the direction). A
    // recording hears this; Replay feeds it back through the same path.
    enum class Input : uint8_t { Down, Move, Up, Back, FocusLost, Fire, Aim };
    Event<Input, glm::vec2> OnInput;
    void Replay(Input input, glm::vec2 screenPoint);
    // Off while a replay drives the game: the window's pointer, Back and focus events are not
    // taken (window size and F12 still are).
    void SetLiveInput(bool on) { liveInput = on; }
    bool LiveInput() const { return liveInput; }

    // Window size in pixels, to flip SDL's top-down rows and scale touch coordinates.
    // Window resize events update it by themselves.
    void SetScreenSize(int width, int height);
    glm::ivec2 ScreenSize() const { return screen; }

    void Feed(const SDL_Event& event);
    void EndFrame();

    void InjectDown(glm::vec2 screenPoint);
    void InjectMove(glm::vec2 screenPoint);
    void InjectUp(glm::vec2 screenPoint);

    // The keyboard and controllers in place of the finger (see PadInput): the fire button held,
    // and the direction the cursor is steered, x right and y up, at most 1 long.
    Event<bool> OnPadFire;
    bool PadFireHeld() const { return padFire; }
    glm::vec2 PadAim() const { return padAim; }

    bool IsDown() const { return down; }
    glm::vec2 Position() const { return position; }
    bool StartedOverUI() const { return overUI; }

private:
    enum : int64_t { MouseFinger = -1, InjectedFinger = -2 };
    void Down(int64_t finger, glm::vec2 p);
    void Move(int64_t finger, glm::vec2 p);
    void Up(int64_t finger, glm::vec2 p);
    void MoveTo(glm::vec2 p);
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalized(float x, float y) const;
    void FollowPad();
    // Menu focus from the keys and the d-pad; true when the event was a press the focus took.
    bool FocusNavigation(const SDL_Event& event);

    glm::ivec2 screen{540, 960};
    bool liveInput = true;
    bool down = false;
    bool overUI = false;
    int64_t finger = 0;
    glm::vec2 position{0.f};
    glm::vec2 frameDelta{0.f};
    PadInput pad;
    bool padFire = false;
    glm::vec2 padAim{0.f};
};

}  // namespace lf

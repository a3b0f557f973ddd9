/*
 * Turns SDL events into one tracked touch, Back, focus loss, fire and aim. Feed offers an event to
 * the menu focus first, then to the pad state, then sorts it by type: pointer events end in Down,
 * Move and Up, the others that change the game in Replay. Each of these raises OnInput before it
 * acts, so a recording hears an input ahead of its effects. Live, replayed and injected touches
 * share one state, owned by the id that went down first until that id lifts. The UI dispatcher
 * hears of a touch before the touch events are raised.
 */
#include "platform/input/Gestures.h"

#include "platform/ui/UIFocusNavigator.h"
#include "platform/ui/UIInputDispatcher.h"

namespace lf {
namespace {
Gestures* instance = nullptr;

// Without a dispatcher there is no UI to hit, so the point counts as outside it.
bool OverUI(glm::vec2 p) {
    UIInputDispatcher* d = UIInputDispatcher::Current();
    return d && d->IsPointerOverUI(p);
}

// The arrows, WASD and the d-pad step the menu focus (x right, y up).
glm::vec2 NavStep(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        switch (e.key.keysym.scancode) {
            case SDL_SCANCODE_LEFT:
            case SDL_SCANCODE_A:
                return {-1.f, 0.f};
            case SDL_SCANCODE_RIGHT:
            case SDL_SCANCODE_D:
                return {1.f, 0.f};
            case SDL_SCANCODE_UP:
            case SDL_SCANCODE_W:
                return {0.f, 1.f};
            case SDL_SCANCODE_DOWN:
            case SDL_SCANCODE_S:
                return {0.f, -1.f};
            default:
                return {0.f, 0.f};
        }
    }
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (e.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                return {-1.f, 0.f};
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                return {1.f, 0.f};
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                return {0.f, 1.f};
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                return {0.f, -1.f};
            default:
                break;
        }
    }
    return {0.f, 0.f};
}

bool IsEnterKey(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && !e.key.repeat &&
           (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
}

// Space and A are also the fire button: they press a focused button only while the ring shows.
bool IsFireDown(const SDL_Event& e) {
    return (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_SPACE) ||
           (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_A);
}

bool IsPointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            return true;
        case SDL_MOUSEMOTION:
            // Motion events that report no movement do not count as use of the pointer.
            return e.motion.xrel != 0 || e.motion.yrel != 0;
        case SDL_FINGERDOWN:
            return true;
        default:
            return false;
    }
}
}  // namespace

Gestures::Gestures() {
    // The first object made stays the instance; the destructor clears the pointer only for that
    // one, so destroying a second object leaves it in place.
    if (!instance) instance = this;
}
Gestures::~Gestures() {
    if (instance == this) instance = nullptr;
}
Gestures* Gestures::Instance() {
    return instance;
}

void Gestures::SetScreenSize(int width, int height) {
    screen = {width, height};
}

// SDL counts rows from the top: in a window 960 high, row 100 becomes y 860.
glm::vec2 Gestures::FromWindow(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(screen.y - y)};
}
// Touch coordinates run from 0 to 1, from the top left: (0.25, 0.25) on 540 by 960 becomes (135,
// 720).
glm::vec2 Gestures::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(screen.x), (1.f - y) * static_cast<float>(screen.y)};
}

void Gestures::Feed(const SDL_Event& e) {
    // The focus loss is a window event too, but it changes the game, so it is held back with the
    // pointer and keys; a replay brings its own through Replay.
    if (!liveInput) {
        const bool windowOnly = e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST;
        const bool screenshot = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12;
        if (!windowOnly && !screenshot) return;
    }
    // This must come before the pad: a press the focused button took returns here, so it does not
    // also set the fire button.
    if (liveInput && FocusNavigation(e)) return;
    pad.Feed(e);
    // Only differences from the last reported state are raised, so most events pass through here
    // without effect.
    FollowPad();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events: take them as fingers only.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Down(MouseFinger, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Move(MouseFinger, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Up(MouseFinger, FromWindow(e.button.x, e.button.y));
            break;
        // And the mouse may arrive as a finger: take it as the mouse only.
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Down(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Move(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Up(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            // A held key sends repeats; without this check one long press of Escape would raise
            // Back many times.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Replay(Input::Back, {});
            if (e.key.keysym.sym == SDLK_F12) OnScreenshotKey.Invoke();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                Replay(Input::Back, {});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Replay(Input::FocusLost, {});
            break;
        default:
            break;
    }
}

// Steps and pointer use return false, so the same event still reaches the pad or the touch code.
// Only a press with a point to tap is taken, and it is taken even while a finger is down, though
// no tap is made then.
bool Gestures::FocusNavigation(const SDL_Event& e) {
    UIFocusNavigator* nav = UIFocusNavigator::Current();
    if (!nav) return false;
    if (IsPointer(e)) {
        nav->PointerUsed();
        return false;
    }
    if (const glm::vec2 step = NavStep(e); step != glm::vec2(0.f)) {
        nav->Navigate(step);
        return false;  // still the cursor's direction in a fight
    }
    const bool enter = IsEnterKey(e);
    if (!enter && !IsFireDown(e)) return false;
    if (std::optional<glm::vec2> at = nav->PressPoint()) {
        // A tap on the focused button, through the same path (and recording) as a finger's.
        if (!down) {
            Replay(Input::Down, *at);
            Replay(Input::Up, *at);
        }
        return true;  // the press is the button's, not the fire button's
    }
    // With no point to press, Enter asks for the ring, while Space and A go on to the pad as fire.
    if (enter) nav->ShowRing();
    return false;
}

// Down, Move and Up raise OnInput themselves, and only when they accept the input; the other cases
// raise it here. Raising it here for the touches as well would record them twice.
void Gestures::Replay(Input input, glm::vec2 p) {
    switch (input) {
        case Input::Down:
            Down(InjectedFinger, p);
            break;
        case Input::Move:
            Move(InjectedFinger, p);
            break;
        case Input::Up:
            Up(InjectedFinger, p);
            break;
        case Input::Back:
            OnInput.Invoke(input, p);
            OnBack.Invoke();
            break;
        case Input::FocusLost:
            OnInput.Invoke(input, p);
            OnFocusLost.Invoke();
            break;
        case Input::Fire:
            OnInput.Invoke(input, p);
            // The button state travels in x as 1 or 0, so the middle value separates the two.
            padFire = p.x > 0.5f;
            OnPadFire.Invoke(padFire);
            break;
        case Input::Aim:
            OnInput.Invoke(input, p);
            padAim = p;
            break;
    }
}

// Compares the pad with the last aim and fire that went through Replay. Pressing D changes the aim
// from (0, 0) to (1, 0) and raises one Aim; a later event that leaves the direction alone raises
// none. Aim goes first, so a fire raised by the same event sees the new direction.
void Gestures::FollowPad() {
    if (pad.Direction() != padAim) Replay(Input::Aim, pad.Direction());
    if (pad.FireHeld() != padFire) Replay(Input::Fire, {pad.FireHeld() ? 1.f : 0.f, 0.f});
}

void Gestures::Down(int64_t id, glm::vec2 p) {
    if (down) return;  // a second finger
    OnInput.Invoke(Input::Down, p);
    down = true;
    finger = id;
    position = p;
    frameDelta = {0.f, 0.f};
    // Asked before the dispatcher gets the press, so the answer describes the UI as it was when
    // the finger landed.
    overUI = OverUI(p);
    if (UIInputDispatcher* d = UIInputDispatcher::Current()) d->PointerDown(p);
    OnTouchStart.Invoke(p, overUI);
}

void Gestures::Move(int64_t id, glm::vec2 p) {
    // This also drops mouse motion with no button held, since no touch is down then.
    if (!down || id != finger) return;
    OnInput.Invoke(Input::Move, p);
    MoveTo(p);
}

void Gestures::MoveTo(glm::vec2 p) {
    // Several moves may arrive in one frame, so they add up: from (0, 0) to (3, 0) and then (5, 1)
    // gives (5, 1). EndFrame reports the sum and resets it.
    frameDelta += p - position;
    position = p;
    if (UIInputDispatcher* d = UIInputDispatcher::Current()) d->PointerMove(p);
}

void Gestures::Up(int64_t id, glm::vec2 p) {
    if (!down || id != finger) return;
    // One input: a replay of the lift moves the finger there too.
    OnInput.Invoke(Input::Up, p);
    MoveTo(p);
    // Cleared before the lift is announced, so IsDown is already false inside the handlers.
    down = false;
    if (UIInputDispatcher* d = UIInputDispatcher::Current()) d->PointerUp(p);
    OnTouchUp.Invoke(p, overUI);
}

// A touch that starts and ends between two calls raises OnTouchStart and OnTouchUp but no
// OnTouchHeld.
void Gestures::EndFrame() {
    if (down) OnTouchHeld.Invoke(position, frameDelta, overUI);
    frameDelta = {0.f, 0.f};
}

// Injected touches use the same id as replayed ones, so a live mouse or finger can neither move
// nor lift them.
void Gestures::InjectDown(glm::vec2 p) {
    Down(InjectedFinger, p);
}
void Gestures::InjectMove(glm::vec2 p) {
    Move(InjectedFinger, p);
}
void Gestures::InjectUp(glm::vec2 p) {
    Up(InjectedFinger, p);
}

}  // namespace lf

/*
 * Keeps what is held on the keyboard and controllers as bits, plus the stick's last position, and
 * works out a direction and a fire state from them. Feed only updates this state and raises
 * nothing; the caller reads Direction and FireHeld afterwards. Keys, d-pad and stick are stored
 * apart, so letting go of one leaves the others in force. Controllers opened on the added event
 * are owned here and closed on removal or destruction.
 */
#include "platform/input/PadInput.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace lf {

namespace {

// The direction a key stands for, by position on the keyboard (WASD stays WASD on any layout).
uint8_t KeyDir(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            return 1;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            return 2;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            return 4;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            return 8;
        default:
            return 0;
    }
}

// Gives the same bits as KeyDir, so FromBits serves both; 0 means the button is no direction.
uint8_t PadDir(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return 1;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return 4;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return 8;
        default:
            return 0;
    }
}

float AxisValue(int16_t raw) {
    // The raw range reaches -32768, which would land just below -1 without the clamp.
    return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
}

// Opposite bits cancel: left and right together give x 0. Left and up give (-1, 1), which is
// longer than 1 until Direction scales it.
glm::vec2 FromBits(uint8_t bits) {
    glm::vec2 d{0.f};
    if (bits & 1) d.x -= 1.f;
    if (bits & 2) d.x += 1.f;
    if (bits & 4) d.y += 1.f;
    if (bits & 8) d.y -= 1.f;
    return d;
}

}  // namespace

PadInput::~PadInput() {
    for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
}

void PadInput::ReleaseAll() {
    keys = dpad = fire = 0;
    stick = glm::vec2(0.f);
}

void PadInput::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (e.key.keysym.scancode == SDL_SCANCODE_SPACE) {
                // Repeats are ignored, so a Space still held after ReleaseAll, or one whose first
                // press went to a menu button, does not start firing.
                if (!e.key.repeat) SetBit(fire, FireKey, down);
            } else if (const uint8_t d = KeyDir(e.key.keysym.scancode)) {
                SetBit(keys, d, down);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Each fire source has its own bit: with A and the trigger held, fire is 2 + 8 = 10,
            // and letting go of A leaves 8, so FireHeld stays true.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                SetBit(fire, FireButton, down);
            else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)
                SetBit(fire, FireShoulder, down);
            else if (const uint8_t d = PadDir(e.cbutton.button))
                SetBit(dpad, d, down);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = AxisValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = AxisValue(e.caxis.value);
            // The trigger is an axis, not a button: a raw value of 16384 is just past half and
            // presses, 16383 does not.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                SetBit(fire, FireTrigger, AxisValue(e.caxis.value) >= TriggerPressed);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Events come only from opened controllers.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // The removed event carries an instance id, while the added event carries a device
            // index, so the controller is found by comparing ids.
            auto gone = std::find_if(controllers.begin(), controllers.end(), [&](SDL_GameController* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which;
            });
            if (gone != controllers.end()) {
                SDL_GameControllerClose(*gone);
                controllers.erase(gone);
            }
            // A pulled cable lets go of whatever it held.
            dpad = 0;
            stick = glm::vec2(0.f);
            // FireKey and the keyboard directions are left alone, as those keys may still be held.
            SetBit(fire, FireButton | FireShoulder | FireTrigger, false);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default:
            break;
    }
}

glm::vec2 PadInput::Direction() const {
    glm::vec2 d = FromBits(keys) + FromBits(dpad);
    // The stick counts past its dead zone, rescaled so it starts from zero there.
    const float len = glm::length(stick);
    if (len > StickDeadZone) {
        // A deflection of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. The cap matters in the corners,
        // where the raw length can pass 1.
        const float amount = std::min((len - StickDeadZone) / (1.f - StickDeadZone), 1.f);
        d += glm::vec2(stick.x, -stick.y) / len * amount;
    }
    const float total = glm::length(d);
    // Only longer vectors are shortened: D and W give about (0.71, 0.71), while a half-pushed
    // stick keeps its 0.5.
    return total > 1.f ? d / total : d;
}

}  // namespace lf

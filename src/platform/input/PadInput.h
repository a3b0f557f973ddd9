#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace lf {

// The keyboard and game controllers in place of the finger: a direction that moves the aiming
// cursor (arrows or WASD, the d-pad or the left stick) and a fire button held like a finger on
// the glass (Space, the controller's A, right shoulder or right trigger). Letting go of the
// last fire button is lifting the finger. The gestures feed it their SDL events and read its
// state after each one.
class PadInput {
public:
    static constexpr float StickDeadZone = 0.25f;  // of full deflection; stick rest noise stays out
    static constexpr float TriggerPressed = 0.5f;  // of full travel

    PadInput() = default;
    ~PadInput();
    PadInput(const PadInput&) = delete;
    PadInput& operator=(const PadInput&) = delete;

    void Feed(const SDL_Event& event);
    // Everything let go (the window lost focus, so the key-ups will not come).
    void ReleaseAll();

    // x to the right, y up; at most 1 long. Keys give full steps, the stick its deflection.
    glm::vec2 Direction() const;
    bool FireHeld() const { return fire != 0; }

private:
    enum Dir : uint8_t { Left = 1, Right = 2, Up = 4, Down = 8 };
    enum Fire : uint8_t { FireKey = 1, FireButton = 2, FireShoulder = 4, FireTrigger = 8 };
    void SetBit(uint8_t& bits, uint8_t bit, bool down) { bits = down ? (bits | bit) : (bits & ~bit); }

    uint8_t keys = 0;      // Dir bits from the keyboard
    uint8_t dpad = 0;      // Dir bits from the d-pad
    uint8_t fire = 0;      // Fire bits
    glm::vec2 stick{0.f};  // raw, -1..1, y down as SDL gives it
    std::vector<SDL_GameController*> controllers;
};

}  // namespace lf

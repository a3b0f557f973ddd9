#pragma once
#include "platform/core/Event.h"

namespace lf {

// The player's accessibility choices, kept in the preferences store like the other settings and
// saved at once: the text size, the colour-blind-safe palette, less camera shake and less slow
// motion. Each stored value is checked where it is read; a bad one logs a line and reads as its
// default.
class AccessibilitySettings {
public:
    static constexpr const char* TextSizeKey = "TEXT_SIZE";              // int 0..2, default 0
    static constexpr const char* ColorSafeKey = "IS_COLOR_SAFE_ON";      // int 0/1, default 0
    static constexpr const char* ReduceShakeKey = "IS_SHAKE_REDUCED";    // int 0/1, default 0
    static constexpr const char* ReduceSlowMoKey = "IS_SLOWMO_REDUCED";  // int 0/1, default 0

    static constexpr int TextSizeCount = 3;
    static constexpr float TextScales[TextSizeCount] = {1.f, 1.2f, 1.4f};
    // What is left of the hit shake and the slow-motion swing when shake is reduced.
    static constexpr float ReducedShake = 0.25f;
    // What is left of a slowdown's dip below normal speed when slow motion is reduced.
    static constexpr float ReducedSlowMo = 0.3f;

    // Raised when the palette or the text size changes, so what is on screen follows at once.
    static inline Event<> OnChanged;

    static int TextSize();
    // Steps outside 0..2 are clamped. Also applies the size to every label.
    static void SetTextSize(int step);
    static float TextScale() { return TextScales[TextSize()]; }
    // Hands the stored size to the label renderer (a scene calls it when it is built).
    static void ApplyTextSize();

    static bool IsColorSafeOn();
    static void SetColorSafeOn(bool on);
    static bool IsShakeReduced();
    static void SetShakeReduced(bool on);
    static bool IsSlowMoReduced();
    static void SetSlowMoReduced(bool on);

    // How much of a camera shake or swing to play: 1, or ReducedShake.
    static float ShakeScale() { return IsShakeReduced() ? ReducedShake : 1.f; }
    // The time scale a slowdown aiming for `target` should reach.
    static float SlowTimeScale(float target);
};

}  // namespace lf

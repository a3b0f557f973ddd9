/*
 * Reads and writes one accessibility setting, picked by `which`. The toggle keeps no copy of the
 * state, so Flip stores the opposite of what Value reads at that moment.
 */
#include "ui/AccessibilityToggle.h"

#include "feedback/AccessibilitySettings.h"

namespace lf {

bool AccessibilityToggle::Value() const {
    switch (which) {
        case Switch::ColorSafe:
            return AccessibilitySettings::IsColorSafeOn();
        case Switch::ReduceShake:
            return AccessibilitySettings::IsShakeReduced();
        case Switch::ReduceSlowMo:
            return AccessibilitySettings::IsSlowMoReduced();
    }
    // Reached when `which` holds none of the three cases; Flip then stores nothing.
    return false;
}

void AccessibilityToggle::Flip() {
    const bool on = !Value();
    switch (which) {
        case Switch::ColorSafe:
            AccessibilitySettings::SetColorSafeOn(on);
            break;
        case Switch::ReduceShake:
            AccessibilitySettings::SetShakeReduced(on);
            break;
        case Switch::ReduceSlowMo:
            AccessibilitySettings::SetSlowMoReduced(on);
            break;
    }
}

}  // namespace lf

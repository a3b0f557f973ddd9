#pragma once
#include "ui/SettingToggle.h"

namespace lf {

// A settings toggle of one accessibility switch (colour-blind-safe palette, reduced shake,
// reduced slow motion): click, then flip, as buttons do.
class AccessibilityToggle : public SettingToggle {
public:
    enum class Switch { ColorSafe, ReduceShake, ReduceSlowMo };

    Switch which = Switch::ColorSafe;

    bool Value() const override;

protected:
    bool ClickBeforeFlip() const override { return true; }
    void Flip() override;
};

}  // namespace lf

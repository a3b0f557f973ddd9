#pragma once
#include "ui/SettingToggle.h"

namespace lf {

// The settings toggle of the haptics ("IS_VIBRO_ON", any non-zero value is on): click, then flip.
class VibroToggle : public SettingToggle {
public:
    bool Value() const override;
    void OnVibroChangeClick() { Clicked(); }

protected:
    void Flip() override;
    bool ClickBeforeFlip() const override { return true; }
};

}  // namespace lf

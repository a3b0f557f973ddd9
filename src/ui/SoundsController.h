#pragma once
#include "ui/SettingToggle.h"

namespace lf {

// The settings toggle of the sound effects ("soundOn"): flip, then click.
class SoundsController : public SettingToggle {
public:
    bool Value() const override;
    void SoundChangeClicked() { Clicked(); }

protected:
    void Flip() override;
};

}  // namespace lf

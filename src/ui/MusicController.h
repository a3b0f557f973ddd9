#pragma once
#include "ui/SettingToggle.h"

namespace lf {

// The settings toggle of the music ("musicOn"): flip, then click.
class MusicController : public SettingToggle {
public:
    bool Value() const override;
    void MusicChangeClicked() { Clicked(); }

protected:
    void Flip() override;
};

}  // namespace lf

#pragma once
#include "ui/SettingToggle.h"

namespace lf {

// The settings toggle of the floating damage numbers ("FloatingTextOn", on only when 1, saved
// at once): flip, then click.
class FloatingTextController : public SettingToggle {
public:
    static constexpr const char* Key = "FloatingTextOn";

    static bool IsFloatingTextOn();
    static void SetFloatingTextOn(bool on);

    bool Value() const override { return IsFloatingTextOn(); }
    void FloatingTextChangeClicked() { Clicked(); }

protected:
    void Flip() override { SetFloatingTextOn(!IsFloatingTextOn()); }
};

}  // namespace lf

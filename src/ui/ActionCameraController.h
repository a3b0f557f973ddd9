#pragma once
#include "ui/SettingToggle.h"

namespace lf {

// The settings toggle of the action camera ("ActionCamerOn", on only when 1, saved at once):
// flip, click, then the camera follows the new value.
class ActionCameraController : public SettingToggle {
public:
    static constexpr const char* ActionCameraKey = "ActionCamerOn";

    static bool IsActionCamerOn();
    static void SetActionCamerOn(bool on);

    bool Value() const override { return IsActionCamerOn(); }
    void ActionCamerOnChangeClicked() { Clicked(); }

protected:
    void Flip() override { SetActionCamerOn(!IsActionCamerOn()); }
    void AfterClick() override;
};

}  // namespace lf

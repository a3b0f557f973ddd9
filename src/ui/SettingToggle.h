#pragma once
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Button;
class Image;

// One on/off toggle of the settings popup: its image shows "UiToggleOn" or "UiToggleOff" for
// the current value; a click flips the stored setting and plays the button click, in the order
// the setting asks for (sound settings flip first, so the click already follows the new value).
class SettingToggle : public BaseBehaviour {
public:
    static constexpr const char* OnSprite = "UiToggleOn";
    static constexpr const char* OffSprite = "UiToggleOff";

    // Scene references.
    Image* _image = nullptr;
    Button* button = nullptr;

    virtual bool Value() const = 0;
    void CheckIcon();
    // The button's handler.
    void Clicked();

protected:
    virtual void Flip() = 0;
    virtual bool ClickBeforeFlip() const { return false; }
    virtual void AfterClick() {}
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription click;
};

}  // namespace lf

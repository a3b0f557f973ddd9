/*
 * Keeps a toggle's picture in step with a setting that subclasses read and write through Value and
 * Flip. The button is listened to only while the component is enabled, and the redraw comes last
 * in a click so that it sees the flipped value.
 */
#include "ui/SettingToggle.h"

#include "feedback/AtlasManager.h"
#include "feedback/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lf {

void SettingToggle::OnEnable() {
    // The setting may have changed while the toggle was disabled.
    CheckIcon();
    if (button) click = button->OnClick.Subscribe([this] { Clicked(); });
}

void SettingToggle::OnDisable() {
    click.Reset();
}

void SettingToggle::CheckIcon() {
    const AtlasManager* atlas = AtlasManager::Instance();
    if (!atlas || !_image) return;
    if (const Sprite* s = atlas->GetUISprite(Value() ? OnSprite : OffSprite)) _image->SetSprite(s);
}

void SettingToggle::Clicked() {
    SoundManager* sound = SoundManager::Instance();
    if (ClickBeforeFlip()) {
        if (sound) sound->PlayButtonClick();
        Flip();
    } else {
        Flip();
        if (sound) sound->PlayButtonClick();
    }
    AfterClick();
    CheckIcon();
}

}  // namespace lf

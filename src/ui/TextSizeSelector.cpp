/*
 * Lets the player pick a text size by button index and marks the stored one. The size lives in
 * AccessibilitySettings, so the marks are redrawn from there after a choice and whenever the
 * selector is enabled.
 */
#include "ui/TextSizeSelector.h"

#include "feedback/AccessibilitySettings.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace lf {

void TextSizeSelector::OnEnable() {
    CheckMarks();
    clicks.clear();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            clicks.push_back(buttons[i]->OnClick.Subscribe([this, i] { Choose(static_cast<int>(i)); }));
}

void TextSizeSelector::OnDisable() {
    clicks.clear();
}

void TextSizeSelector::Choose(int step) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    AccessibilitySettings::SetTextSize(step);
    CheckMarks();
}

void TextSizeSelector::CheckMarks() {
    const int chosen = AccessibilitySettings::TextSize();
    // A stored size with no matching mark leaves them all off.
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->SetActive(static_cast<int>(i) == chosen);
}

}  // namespace lf

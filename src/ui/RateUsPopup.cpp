/*
 * Runs a star rating popup whose buttons depend on whether a star has been picked. Show resets it
 * to no stars with only the "not now" group visible. A star click colours the row and swaps in the
 * later and rate group. Rating closes the popup and opens the store page, while the other two
 * buttons only close it.
 */
#include "ui/RateUsPopup.h"

#include "feedback/SoundManager.h"
#include "platform/app/UrlOpener.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/GUIPopupManager.h"

namespace lf {

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void Close() {
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->CloseCurrentPopup();
}

}  // namespace

void RateUsPopup::OnEnable() {
    clicks.clear();
    for (size_t i = 0; i < _buttons.size(); ++i) {
        // Each handler captures its own copy of the index, as i changes while the loop runs.
        const int index = static_cast<int>(i);
        if (_buttons[i].btn) clicks.push_back(_buttons[i].btn->OnClick.Subscribe([this, index] { ButtonClickedIndex(index); }));
    }
    if (notNowButton) clicks.push_back(notNowButton->OnClick.Subscribe([this] { CloseClicked(); }));
    if (laterButton) clicks.push_back(laterButton->OnClick.Subscribe([this] { CloseClicked(); }));
    if (rateButton) clicks.push_back(rateButton->OnClick.Subscribe([this] { RateClicked(); }));
}

void RateUsPopup::OnDisable() {
    clicks.clear();
}

void RateUsPopup::Show(PopupArgsPtr args, bool immediately, std::function<void()> action) {
    GUIPopup::Show(std::move(args), immediately, std::move(action));
    // The popup can be shown again, so the colours of an earlier pick are cleared.
    for (const StarsAndButtons& s : _buttons)
        if (s.star) s.star->Color = notSelected;
    currentStar = 0;
    if (notNowRoot) notNowRoot->SetActive(true);
    if (lateAndRateRoot) lateAndRateRoot->SetActive(false);
}

void RateUsPopup::ButtonClickedIndex(int index) {
    // Repaints the whole row, so a lower pick also dims stars. With five stars, index 2 selects
    // stars 0 to 2, dims 3 and 4, and sets currentStar to 3.
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i].star) _buttons[i].star->Color = static_cast<int>(i) <= index ? selected : notSelected;
    currentStar = index + 1;
    if (notNowRoot) notNowRoot->SetActive(false);
    if (lateAndRateRoot) lateAndRateRoot->SetActive(true);
}

void RateUsPopup::RateClicked() {
    Click();
    Close();
    UrlOpener::Open(storePageUrl);
}

void RateUsPopup::CloseClicked() {
    Click();
    Close();
}

}  // namespace lf

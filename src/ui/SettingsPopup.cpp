/*
 * Wires the popup's two buttons while it is enabled: one revokes privacy consent at the publisher
 * service, the other asks the popup manager to close the current popup.
 */
#include "ui/SettingsPopup.h"

#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "ui/GUIPopupManager.h"

namespace lf {

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace

void SettingsPopup::OnEnable() {
    // Dropping old subscriptions first keeps a repeated enable from making one press fire twice.
    clicks.clear();
    if (gdprButton) clicks.push_back(gdprButton->OnClick.Subscribe([this] { ShowGDRP(); }));
    if (closeButton) clicks.push_back(closeButton->OnClick.Subscribe([this] { CloseSettings(); }));
}

void SettingsPopup::OnDisable() {
    clicks.clear();
}

void SettingsPopup::Show(PopupArgsPtr args, bool immediately, std::function<void()> action) {
    GUIPopup::Show(std::move(args), immediately, std::move(action));
    // Asked at every show, so a change in whether consent applies is picked up the next time the
    // popup opens.
    if (_gdprRoot) _gdprRoot->SetActive(PublisherSdk::Get().IsPrivacyConsentApplicable());
}

void SettingsPopup::ShowGDRP() {
    Click();
    PublisherSdk::Get().RevokeConsent();
}

void SettingsPopup::CloseSettings() {
    Click();
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->CloseCurrentPopup();
}

}  // namespace lf

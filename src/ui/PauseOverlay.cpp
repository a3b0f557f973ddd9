/*
 * Turns back presses, lost focus and two buttons into a paused flag and makes the time scale
 * follow it. Pause and Resume change the flag. While it is set, LateUpdate decides each frame
 * whether time is held at 0 or released for a popup. HoldTime and ReleaseTime share savedScale,
 * the scale to return to.
 */
#include "ui/PauseOverlay.h"

#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Gestures.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "ui/GUIPopupManager.h"

namespace lf {

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace

void PauseOverlay::OnEnable() {
    subs.clear();
    Gestures* input = gestures ? gestures : Gestures::Instance();
    if (input) {
        subs.push_back(input->OnBack.Subscribe([this] { OnBack(); }));
        subs.push_back(input->OnFocusLost.Subscribe([this] { Pause(); }));
    }
    if (resumeButton)
        subs.push_back(resumeButton->OnClick.Subscribe([this] {
            Click();
            Resume();
        }));
    if (settingsButton)
        subs.push_back(settingsButton->OnClick.Subscribe([this] {
            Click();
            // Popups wait out their delay and slides in game time: time runs while one is up.
            popupRequested = true;
            ReleaseTime();
            if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->ShowPopupWithId(PopupId::Settings);
        }));
    if (overlayRoot) overlayRoot->SetActive(paused);
}

void PauseOverlay::OnDisable() {
    subs.clear();
    // LateUpdate and the resume button stop working once this is disabled, so a pause left
    // standing would keep time at 0.
    if (paused) Resume();
}

// One press does one thing, in this order: ad overlay, open popup, then the pause toggle.
void PauseOverlay::OnBack() {
    PublisherSdk& sdk = PublisherSdk::Get();
    if (sdk.CurrentOverlay()) {
        sdk.ResolveOverlay(true);  // the ad's own close button, where closing is allowed
        return;
    }
    GUIPopupManager* popups = GUIPopupManager::Instance();
    if (popups && popups->CurrentPopup()) {
        popups->CloseCurrentPopup();
        return;
    }
    if (paused)
        Resume();
    else
        Pause();
}

void PauseOverlay::Pause() {
    if (!paused) {
        paused = true;
        savedScale = Time::TimeScale();
    }
    HoldTime();
    if (overlayRoot) overlayRoot->SetActive(true);
}

void PauseOverlay::Resume() {
    if (!paused) return;
    paused = false;
    popupRequested = false;
    ReleaseTime();
    if (overlayRoot) overlayRoot->SetActive(false);
}

// May run every frame. At scale 0.5 the first call saves 0.5 and sets 0; later calls see 0 and
// leave 0.5 saved for ReleaseTime.
void PauseOverlay::HoldTime() {
    // A slow-motion tween that ends while paused writes its scale; that becomes the one to restore.
    if (Time::TimeScale() != 0.f) savedScale = Time::TimeScale();
    Time::SetTimeScale(0.f);
}

void PauseOverlay::ReleaseTime() {
    // A non-zero scale was set by someone else while time was running, so it is left alone.
    if (Time::TimeScale() == 0.f) Time::SetTimeScale(savedScale);
}

void PauseOverlay::LateUpdate() {
    if (!paused) return;
    const GUIPopupManager* popups = GUIPopupManager::Instance();
    const bool popupUp =
        popups && (popups->CurrentPopup() || popups->IsInTransition() || !popups->PopupsQueue().empty());
    // The flag keeps time running between the settings click and the manager reporting the popup.
    // Cleared here, it lets time stop again once the popup has gone.
    if (popupUp) popupRequested = false;
    if (popupUp || popupRequested)
        ReleaseTime();
    else
        HoldTime();
}

}  // namespace lf

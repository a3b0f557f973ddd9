/*
 * Copies the service's ad state into the UI by polling it in every LateUpdate; the only way back
 * is the close button, which calls ResolveOverlay. shownKind and shownSeconds remember what the
 * labels say, so texts are rewritten only on a change.
 */
#include "platform/sdk/SimulatedAdView.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lf {

void SimulatedAdView::OnEnable() {
    // The service is looked up at the click, not captured, so one installed later is the one that
    // gets the call.
    if (closeButton) closeClick = closeButton->OnClick.Subscribe([] { PublisherSdk::Get().ResolveOverlay(true); });
    shownSeconds = shownKind = -1;
}

void SimulatedAdView::OnDisable() {
    closeClick.Reset();
}

void SimulatedAdView::LateUpdate() {
    const PublisherSdk& sdk = PublisherSdk::Get();
    // Handled before the returns below, so it follows the service even with no ad or no overlay
    // root.
    if (crossPromoRoot && crossPromoRoot->ActiveSelf() != sdk.IsCrossPromoShown())
        crossPromoRoot->SetActive(sdk.IsCrossPromoShown());
    const AdOverlay* ad = sdk.CurrentOverlay();
    if (!overlayRoot) return;
    if (!ad) {
        if (overlayRoot->ActiveSelf()) overlayRoot->SetActive(false);
        // Forgets the last ad, so the next one writes its labels even if kind and seconds are the
        // same.
        shownSeconds = shownKind = -1;
        return;
    }
    if (!overlayRoot->ActiveSelf()) overlayRoot->SetActive(true);
    const bool rewarded = ad->Kind == AdKind::Rewarded;
    if (shownKind != static_cast<int>(ad->Kind)) {
        shownKind = static_cast<int>(ad->Kind);
        if (kindLabel) kindLabel->SetText(rewarded ? "REWARDED VIDEO" : "INTERSTITIAL");
        if (rewardLabel)
            rewardLabel->SetText(rewarded ? "Watch to the end for the reward.\nClosing early gives nothing."
                                          : "The game goes on when it ends.");
    }
    const int seconds = ad->CountdownSeconds();
    if (seconds != shownSeconds) {
        shownSeconds = seconds;
        if (countdownLabel) countdownLabel->SetText(std::to_string(seconds));
    }
    // With a Duration of 5 and 2 seconds left the fill is 1 - 2/5 = 0.6. A zero Duration would
    // divide by zero, so the fill then stays as it is.
    if (progressFill && ad->Duration > 0.f) progressFill->FillAmount = 1.f - ad->SecondsLeft / ad->Duration;
    if (closeButton) {
        GameObject* close = closeButton->GetGameObject();
        // Compared first so that SetActive runs only when the state changes.
        if (close->ActiveSelf() != ad->CloseAllowed) close->SetActive(ad->CloseAllowed);
    }
}

}  // namespace lf

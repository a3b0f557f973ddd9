#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdOverlay.h"

namespace lf {

// The publisher's ad and analytics service, as the game sees it. One implementation runs a
// local stand-in (overlays, a JSON-lines analytics file); tests use a scripted one.
class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    // Installed by the app before the first scene loads; never null after that. Used while none is
    // installed, it logs one warning (again after the next Set) and returns a local stand-in.
    static PublisherSdk& Get();
    static void Set(PublisherSdk* sdk);
    static PublisherSdk* Installed();  // null while none is; never warns

    // Start-up: the key comes from settings, never from code.
    virtual void Initialize(const std::string& applicationKey) = 0;
    virtual float InitProgress() const = 0;  // 0..1
    virtual bool IsReady() const = 0;
    virtual void Tick(float unscaledDt) = 0;  // drives progress and overlays

    // Remote configuration: the whole tuning record as JSON text ("{}" when none).
    virtual const std::string& RemoteConfigJson() const = 0;

    // Localised texts; false when there is no message for the key.
    virtual bool TryGetLocalizedMessage(std::string_view key, std::string& out) const = 0;

    // Rewarded videos per placement; onSuccess runs only when the video was watched to the end.
    virtual bool IsRewardedVideoAvailable(const std::string& placement) const = 0;
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool watched)> onDone) = 0;
    virtual bool IsInterstitialAvailable(const std::string& placement) const = 0;
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> onClosed = {}) = 0;
    virtual bool IsAdShowing() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // Analytics.
    virtual void LevelStarted(int level) = 0;
    // A level's end, with its score (the game keeps none and reports 0).
    virtual void LevelCompleted(int level, int score) = 0;
    virtual void LevelFailed(int level, int score) = 0;
    virtual void StageStarted(int level, int stage) = 0;
    virtual void StageCompleted(int level, int stage) = 0;
    virtual void StageFailed(int level, int stage) = 0;
    virtual void SoftCurrencyIncome(int amount, int balanceBefore, const std::string& source) = 0;
    virtual void SoftCurrencyOutcome(int amount, int balanceBefore, const std::string& sink) = 0;
    virtual void ItemAcquired(const std::string& item, const std::string& source) = 0;
    virtual void CustomEvent(const std::string& name, const std::string& jsonText) = 0;

    // Rating prompt, privacy, cross promotion.
    virtual bool ShouldShowCustomRatingPrompt() const = 0;
    virtual bool IsPrivacyConsentApplicable() const = 0;
    virtual void RevokeConsent() = 0;
    virtual void ShowCrossPromo() = 0;
    virtual void HideCrossPromo() = 0;

    // For the UI that draws what the service shows. Services without overlays keep the defaults.
    virtual bool IsBannerShown() const { return false; }
    virtual bool IsCrossPromoShown() const { return false; }
    // The ad being shown in-game, or null.
    virtual const AdOverlay* CurrentOverlay() const { return nullptr; }
    // close = true: the overlay's close button (ignored while closing is not allowed);
    // close = false: the game must drop the ad now (quitting, scene teardown).
    // Either way an unfinished rewarded video counts as not watched. True when an ad ended.
    virtual bool ResolveOverlay(bool close) {
        (void)close;
        return false;
    }
};

}  // namespace lf

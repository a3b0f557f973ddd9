#pragma once
#include <functional>
#include <set>
#include <string>

#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AnalyticsFile.h"
#include "platform/sdk/LocalSdkOptions.h"
#include "platform/sdk/LocaleTable.h"
#include "platform/sdk/TrackingSdk.h"

namespace lf {

// The stand-in publisher service of desktop and headless builds. It contacts nothing: start-up
// reads the remote configuration and the texts from local JSON files and is then ready (a setting
// may add a simulated latency, shown as progress), ads are in-game overlays (AdOverlay) run by
// Tick, analytics go to <DataDir>/analytics.jsonl.
// The app calls Tick(unscaled frame time) once per frame, ad overlays included.
class LocalSdk : public TrackingSdk {
public:
    explicit LocalSdk(LocalSdkOptions options = {});

    // Reads the remote configuration and the texts, then starts the progress.
    void Initialize(const std::string& applicationKey) override;
    // The remote config text the service reads with these options: the named file, else
    // remote_config.json in the data folder when there is one, else "{}".
    static std::string RemoteConfigText(const LocalSdkOptions& options);
    float InitProgress() const override;
    bool IsReady() const override { return initialized && initElapsed >= options.InitSeconds; }
    void Tick(float unscaledDt) override;

    const std::string& RemoteConfigJson() const override { return remoteConfig; }
    bool TryGetLocalizedMessage(std::string_view key, std::string& out) const override;

    bool IsRewardedVideoAvailable(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool watched)> onDone) override;
    bool IsInterstitialAvailable(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed = {}) override;
    bool IsAdShowing() const override { return overlay.Showing; }
    void ShowBanner() override { banner = true; }
    void HideBanner() override { banner = false; }

    // From the remote member "ShowCustomRatingPrompt" (bool or 0/1) when present; else yes for
    // the first RatingPrompts asks of the run (every ask when that is negative), then no, as a
    // real service that does not ask a player again and again.
    bool ShouldShowCustomRatingPrompt() const override;
    bool IsPrivacyConsentApplicable() const override { return options.PrivacyConsentApplicable; }
    void RevokeConsent() override;
    void ShowCrossPromo() override { crossPromo = true; }
    void HideCrossPromo() override { crossPromo = false; }

    bool IsBannerShown() const override { return banner; }
    bool IsCrossPromoShown() const override { return crossPromo; }
    const AdOverlay* CurrentOverlay() const override { return overlay.Showing ? &overlay : nullptr; }
    bool ResolveOverlay(bool close) override;

    // Runtime switch for a placement's availability (rewarded and interstitial alike).
    void SetPlacementAvailable(const std::string& placement, bool available);
    bool ConsentRevoked() const { return consentRevoked; }
    const LocalSdkOptions& Options() const { return options; }
    const std::string& AnalyticsPath() const { return analytics.Path(); }

protected:
    void WriteEvent(std::string_view event, const std::string& line) override;

private:
    void Finish(bool watched);

    LocalSdkOptions options;
    std::set<std::string, std::less<>> unavailable;
    LocaleTable texts;
    AnalyticsFile analytics;
    std::string remoteConfig = "{}";
    bool initialized = false;
    float initElapsed = 0.f;
    bool banner = false;
    bool crossPromo = false;
    bool consentRevoked = false;
    mutable int ratingPromptsDue = 0;  // answered yes so far
    bool warnedNoDataDir = false;
    AdOverlay overlay;
    std::function<void(bool)> onVideoDone;
    std::function<void()> onInterstitialClosed;
};

}  // namespace lf

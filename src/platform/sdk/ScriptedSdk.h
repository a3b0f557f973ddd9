/*
 * Declares a service whose answers come from setters and whose requests end up in lists and
 * counters. Time plays no part: start-up moves only through Initialize or SetInitProgress, and a
 * held video ends only through FinishHeldVideo. Typical use is to preset outcomes, run the game
 * code, then read the records, with ClearRecords between phases.
 */
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/LocaleTable.h"
#include "platform/sdk/TrackingSdk.h"

namespace lf {

// The service for tests: every answer is preset, every call is recorded.
class ScriptedSdk : public TrackingSdk {
public:
    enum class VideoOutcome {
        Success,      // watched: the callback gets true
        Fail,         // available, but closed early: the callback gets false
        Unavailable,  // not available; showing it anyway gives false
    };

    // One event as WriteEvent received it, copied so that it outlives the call.
    struct AnalyticsCall {
        std::string Event;
        std::string Line;  // the whole JSON object, as the local service would write it
    };

    // --- script ---
    void SetVideoOutcome(const std::string& placement, VideoOutcome outcome) {
        // Replaces an earlier outcome for the same placement. A video already held keeps the
        // result fixed when it was shown.
        outcomes[placement] = outcome;
    }
    // Applies to placements without an outcome of their own and is looked up at each request, so
    // it also affects placements used before.
    void SetDefaultVideoOutcome(VideoOutcome outcome) { defaultOutcome = outcome; }
    // Held videos wait for FinishHeldVideo(); the ad counts as showing meanwhile.
    void SetHoldVideos(bool hold) { holdVideos = hold; }
    // Runs the held callback with its stored result; false when no video is held.
    bool FinishHeldVideo();
    // Changes only the reported availability; ShowInterstitial still records and closes.
    void SetInterstitialAvailable(bool available) { interstitialAvailable = available; }
    // Invalid JSON or a non-object gives "{}" and a log line, as from a file.
    void SetRemoteConfigJson(const std::string& text);
    void SetLocalizedMessage(std::string key, std::string message) {
        texts.Set(std::move(key), std::move(message));
    }
    void ClearLocalizedMessages() { texts.Clear(); }
    // Drives IsReady too: 0.5 is not ready, 1 is. The value is kept unclamped, and a later
    // Initialize sets it to 1.
    void SetInitProgress(float progress) { initProgress = progress; }
    void SetShowCustomRatingPrompt(bool show) { ratingPrompt = show; }
    void SetPrivacyConsentApplicable(bool applicable) { privacyApplicable = applicable; }

    // --- records ---
    const std::vector<AnalyticsCall>& AnalyticsCalls() const { return calls; }
    int CountEvents(std::string_view event) const;
    // The last call of that event, or null.
    const AnalyticsCall* LastEvent(std::string_view event) const;
    // Empties the three lists only. Presets, a held video, the key and the initialize and revoke
    // counts stay.
    void ClearRecords();
    const std::vector<std::string>& ShownVideos() const { return shownVideos; }
    const std::vector<std::string>& ShownInterstitials() const { return shownInterstitials; }
    const std::string& InitializedKey() const { return key; }
    int InitializeCount() const { return initializeCount; }
    int RevokeCount() const { return revokeCount; }

    // --- PublisherSdk ---
    void Initialize(const std::string& applicationKey) override;
    float InitProgress() const override { return initProgress; }
    bool IsReady() const override { return initProgress >= 1.f; }
    // Nothing here runs on frame time, so tests need not tick.
    void Tick(float) override {}
    const std::string& RemoteConfigJson() const override { return remoteConfig; }
    bool TryGetLocalizedMessage(std::string_view k, std::string& out) const override {
        return texts.TryGet(k, out);
    }
    bool IsRewardedVideoAvailable(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool watched)> onDone) override;
    bool IsInterstitialAvailable(const std::string&) const override { return interstitialAvailable; }
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed = {}) override;
    // True only for a held rewarded video; an interstitial has closed by the time its show call
    // returns.
    bool IsAdShowing() const override { return static_cast<bool>(heldCallback); }
    void ShowBanner() override { banner = true; }
    void HideBanner() override { banner = false; }
    bool ShouldShowCustomRatingPrompt() const override { return ratingPrompt; }
    bool IsPrivacyConsentApplicable() const override { return privacyApplicable; }
    void RevokeConsent() override { ++revokeCount; }
    void ShowCrossPromo() override { crossPromo = true; }
    void HideCrossPromo() override { crossPromo = false; }
    bool IsBannerShown() const override { return banner; }
    bool IsCrossPromoShown() const override { return crossPromo; }

protected:
    void WriteEvent(std::string_view event, const std::string& line) override;

private:
    // The placement's own entry if there is one, else defaultOutcome.
    VideoOutcome OutcomeFor(const std::string& placement) const;

    std::map<std::string, VideoOutcome, std::less<>> outcomes;
    // Without any script, videos count as watched to the end.
    VideoOutcome defaultOutcome = VideoOutcome::Success;
    bool holdVideos = false;
    // Doubles as the "video is held" flag, so it must never be left empty while one waits.
    std::function<void(bool)> heldCallback;
    // Has meaning only while heldCallback is set.
    bool heldWatched = false;
    bool interstitialAvailable = true;
    // RemoteConfigJson returns a reference to this string, so a reference kept by a caller sees
    // the next SetRemoteConfigJson.
    std::string remoteConfig = "{}";
    LocaleTable texts;
    // Starts below 1, so the service is not ready until a test or Initialize raises it.
    float initProgress = 0.f;
    bool ratingPrompt = true;
    bool privacyApplicable = false;
    bool banner = false;
    bool crossPromo = false;
    // In order of arrival, which LastEvent relies on.
    std::vector<AnalyticsCall> calls;
    std::vector<std::string> shownVideos;
    std::vector<std::string> shownInterstitials;
    // From the latest Initialize; empty before the first.
    std::string key;
    int initializeCount = 0;
    int revokeCount = 0;
};

}  // namespace lf

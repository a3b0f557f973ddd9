/*
 * Stands in for the publisher's SDK in tests: it is ready from the start, hands out the remote
 * text a test has set and keeps the level, stage and currency calls that tests look at. Ads and
 * localized messages are reported as not available. An ad that is requested all the same ends at
 * once, so its caller isn't left waiting. The remaining calls do nothing.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/PublisherSdk.h"

namespace lf {

// Remote text on demand, analytics calls recorded.
class FakeSdk : public PublisherSdk {
public:
    // An empty object sets no member. RemoteConfigJson returns a reference to this string, so an
    // assignment here also shows through references taken earlier.
    std::string remote = "{}";
    std::vector<std::pair<int, int>> incomes, outcomes;               // amount, balance before
    std::vector<std::pair<int, int>> stagesStarted, stagesCompleted;  // level, stage
    std::vector<int> levelsStarted;

    void Initialize(const std::string&) override {}
    float InitProgress() const override { return 1.f; }
    bool IsReady() const override { return true; }
    void Tick(float) override {}
    const std::string& RemoteConfigJson() const override { return remote; }
    // The text passed in is left as it was, so the caller has to rely on the returned false.
    bool TryGetLocalizedMessage(std::string_view, std::string&) const override { return false; }
    bool IsRewardedVideoAvailable(const std::string&) const override { return false; }
    void ShowRewardedVideo(const std::string&, std::function<void(bool)> onDone) override {
        // Reports that no reward was earned, and does so before this call returns. The test for an
        // empty function is needed because calling one throws.
        if (onDone) onDone(false);
    }
    bool IsInterstitialAvailable(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, std::function<void()> onClosed) override {
        // The closing is reported inside the call itself, so code that waits for it continues
        // within the same frame.
        if (onClosed) onClosed();
    }
    bool IsAdShowing() const override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    void LevelStarted(int level) override { levelsStarted.push_back(level); }
    void LevelCompleted(int, int) override {}
    void LevelFailed(int, int) override {}
    void StageStarted(int level, int stage) override { stagesStarted.emplace_back(level, stage); }
    void StageCompleted(int level, int stage) override { stagesCompleted.emplace_back(level, stage); }
    void StageFailed(int, int) override {}
    void SoftCurrencyIncome(int amount, int before, const std::string&) override {
        incomes.emplace_back(amount, before);
    }
    void SoftCurrencyOutcome(int amount, int before, const std::string&) override {
        outcomes.emplace_back(amount, before);
    }
    void ItemAcquired(const std::string&, const std::string&) override {}
    void CustomEvent(const std::string&, const std::string&) override {}
    bool ShouldShowCustomRatingPrompt() const override { return false; }
    bool IsPrivacyConsentApplicable() const override { return false; }
    void RevokeConsent() override {}
    void ShowCrossPromo() override {}
    void HideCrossPromo() override {}
};

}  // namespace lf

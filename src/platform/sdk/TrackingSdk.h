#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/PublisherSdk.h"

namespace lf {

// The analytics half shared by the real stand-in and the scripted service: every call becomes
// one JSON object {"event": name, ...fields} handed over as a single line of text.
// Event names: level_started (level); level_completed, level_failed (level, score); stage_started,
// stage_completed, stage_failed (level, stage); soft_currency_income (amount, balance_before,
// source); soft_currency_outcome (amount, balance_before, sink); item_acquired (item, source);
// custom events under their own name with "params" (the given JSON, or the text when it is
// not JSON); ad_shown and ad_completed (kind "rewarded" or "interstitial", placement) from a
// service that shows ads.
class TrackingSdk : public PublisherSdk {
public:
    void LevelStarted(int level) override;
    void LevelCompleted(int level, int score) override;
    void LevelFailed(int level, int score) override;
    void StageStarted(int level, int stage) override;
    void StageCompleted(int level, int stage) override;
    void StageFailed(int level, int stage) override;
    void SoftCurrencyIncome(int amount, int balanceBefore, const std::string& source) override;
    void SoftCurrencyOutcome(int amount, int balanceBefore, const std::string& sink) override;
    void ItemAcquired(const std::string& item, const std::string& source) override;
    void CustomEvent(const std::string& name, const std::string& jsonText) override;

protected:
    // An ad went up; it was watched to its end (a rewarded video that pays, an interstitial that
    // was not closed early).
    void AdShown(const char* kind, const std::string& placement);
    void AdCompleted(const char* kind, const std::string& placement);

    // `line` is the whole JSON object, without a line break.
    virtual void WriteEvent(std::string_view event, const std::string& line) = 0;

private:
    void Level(const char* event, int level, std::optional<int> score = std::nullopt);
    void Stage(const char* event, int level, int stage);
    void Currency(const char* event, int amount, int balanceBefore, const char* key, const std::string& v);
};

}  // namespace lf

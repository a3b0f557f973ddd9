/*
 * Checks ScriptedSdk, the service that answers as a test tells it to and records what was called.
 * Outcomes, config and texts are set first, then the calls are made, and the records are read
 * back. Video results normally arrive inside the show call, unless videos are held, in which case
 * the test releases them itself. Analytics lines and config handling are expected to match what
 * the local service does, so code tested against this one sees the same data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/ScriptedSdk.h"

namespace lf {
namespace {

using Outcome = ScriptedSdk::VideoOutcome;

TEST(ScriptedSdkTest, VideoOutcomesPerPlacement) {
    struct Case {
        Outcome outcome;
        bool available;
        bool watched;
    };
    // Fail and Unavailable both report not watched, but differ beforehand: a failing video is
    // still offered, an unavailable one is not.
    const Case cases[] = {
        {Outcome::Success, true, true}, {Outcome::Fail, true, false}, {Outcome::Unavailable, false, false}};
    for (const Case& c : cases) {
        ScriptedSdk sdk;
        sdk.SetVideoOutcome("ad_rewarded_continueWorld", c.outcome);
        EXPECT_EQ(sdk.IsRewardedVideoAvailable("ad_rewarded_continueWorld"), c.available);
        EXPECT_TRUE(sdk.IsRewardedVideoAvailable("ad_rewarded_getNewCar"))
            << "other placements keep the default";
        std::vector<bool> results;
        sdk.ShowRewardedVideo("ad_rewarded_continueWorld", [&](bool w) { results.push_back(w); });
        EXPECT_EQ(results, std::vector<bool>{c.watched});
        // The attempt is recorded even for the unavailable placement, so ShownVideos lists show
        // calls rather than videos that played.
        EXPECT_EQ(sdk.ShownVideos(), std::vector<std::string>{"ad_rewarded_continueWorld"});
    }
}

TEST(ScriptedSdkTest, HeldVideoWaitsForTheTest) {
    ScriptedSdk sdk;
    // Holding delays the callback until FinishHeldVideo, so a test can look at the game while an
    // ad is up. The outcome set as default, here Fail, then decides the result.
    sdk.SetHoldVideos(true);
    sdk.SetDefaultVideoOutcome(Outcome::Fail);
    std::vector<bool> results;
    sdk.ShowRewardedVideo("ad_rewarded_takeBooster", [&](bool w) { results.push_back(w); });
    EXPECT_TRUE(sdk.IsAdShowing());
    // A failing video would normally be offered, so the false here comes from the ad that is
    // already showing.
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable("ad_rewarded_takeBooster"));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(sdk.FinishHeldVideo());
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(sdk.IsAdShowing());
    // Nothing is held any more, so the call reports false and has no callback to run.
    EXPECT_FALSE(sdk.FinishHeldVideo());
}

TEST(ScriptedSdkTest, RecordsAnalyticsAsTheLocalServiceWouldWrite) {
    ScriptedSdk sdk;
    sdk.LevelStarted(4);
    sdk.StageStarted(4, 1);
    sdk.StageFailed(4, 2);
    sdk.LevelFailed(4, 0);
    sdk.CustomEvent("level_summary", R"({"status":"lose"})");
    ASSERT_EQ(sdk.AnalyticsCalls().size(), 5u);
    EXPECT_EQ(sdk.CountEvents("stage_started"), 1);
    EXPECT_EQ(sdk.CountEvents("level_completed"), 0);
    ASSERT_NE(sdk.LastEvent("stage_failed"), nullptr);
    // Line holds the event as JSON text, so it is parsed before its members are compared.
    auto j = nlohmann::json::parse(sdk.LastEvent("stage_failed")->Line);
    EXPECT_EQ(j["stage"], 2);
    EXPECT_EQ(j["level"], 4);
    // Comparing the whole object shows that a score of 0 is written rather than left out, and that
    // no other member is added.
    EXPECT_EQ(nlohmann::json::parse(sdk.LastEvent("level_failed")->Line),
              nlohmann::json({{"event", "level_failed"}, {"level", 4}, {"score", 0}}));
    auto summary = nlohmann::json::parse(sdk.LastEvent("level_summary")->Line);
    EXPECT_EQ(summary["params"]["status"], "lose");
    sdk.ClearRecords();
    EXPECT_TRUE(sdk.AnalyticsCalls().empty());
}

TEST(ScriptedSdkTest, PresetConfigTextsAndFlags) {
    // Echo is switched through a static call and not per object, so the last line of the test
    // turns it on again.
    Log::SetEchoToStderr(false);
    ScriptedSdk sdk;
    EXPECT_FALSE(sdk.IsReady());
    sdk.Initialize("test-key");
    EXPECT_TRUE(sdk.IsReady());
    EXPECT_EQ(sdk.InitializedKey(), "test-key");

    EXPECT_EQ(sdk.RemoteConfigJson(), "{}");
    sdk.SetRemoteConfigJson(R"({"LevelBonus": 3})");
    // The space is dropped, as the local service does when it reads a config file.
    EXPECT_EQ(sdk.RemoteConfigJson(), R"({"LevelBonus":3})");
    {
        LogCapture log;
        // A config that is not an object does not leave the earlier one in force: it is replaced
        // by "{}" with one log line.
        sdk.SetRemoteConfigJson("[3]");
        EXPECT_EQ(sdk.RemoteConfigJson(), "{}");
        EXPECT_EQ(log.Count("Remote config"), 1);
    }

    std::string s;
    EXPECT_FALSE(sdk.TryGetLocalizedMessage("txt_world", s));
    sdk.SetLocalizedMessage("txt_world", "MONDE {0}");
    ASSERT_TRUE(sdk.TryGetLocalizedMessage("txt_world", s));
    EXPECT_EQ(s, "MONDE {0}");

    sdk.SetShowCustomRatingPrompt(false);
    EXPECT_FALSE(sdk.ShouldShowCustomRatingPrompt());
    sdk.RevokeConsent();
    EXPECT_EQ(sdk.RevokeCount(), 1);

    int closed = 0;
    // No holding applies here: the callback runs before ShowInterstitial returns.
    sdk.ShowInterstitial("ad_interstitial_continue", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sdk.ShownInterstitials(), std::vector<std::string>{"ad_interstitial_continue"});
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace lf

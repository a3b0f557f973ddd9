/*
 * Drives LocalSdk through start-up, analytics, remote config, localised texts, simulated ads and
 * prompts, checking its answers, the files it writes and what it logs. Each test works in a
 * temporary folder supplied by the fixture, so the analytics file and config files written there
 * are read back directly. Time passes through Tick alone, which lets a test step latency and ad
 * countdowns by hand. Config and texts are read during Initialize, so input files have to be in
 * place before that call, while analytics and ads also work without it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "SdkTempDir.h"
#include "platform/sdk/LocalSdk.h"
#include "platform/sdk/Settings.h"

namespace lf {
namespace {

using Json = nlohmann::json;

class LocalSdkTest : public SdkTempDir {
protected:
    // Points written data at the test's temporary folder but reads texts from the shipped assets,
    // so the locale checks run against the real strings. A test changes the returned copy before
    // constructing the service.
    LocalSdkOptions Options() {
        LocalSdkOptions o;
        o.DataDir = dir.string();
        o.LocaleDir = Settings::AssetsDir() + "/locale";
        return o;
    }
};

TEST_F(LocalSdkTest, InitProgressClimbsToOneOverASimulatedLatency) {
    LocalSdkOptions o = Options();
    o.InitSeconds = 1.2f;
    LocalSdk sdk(o);
    // The 5 s here exceed the whole 1.2 s latency, so a clock that ran before Initialize would
    // already show progress 1.
    sdk.Tick(5.f);
    EXPECT_EQ(sdk.InitProgress(), 0.f) << "nothing happens before Initialize";
    sdk.Initialize("key");
    float last = 0.f;
    int ticks = 0;
    // The cap of 100 ticks ends the loop with a failed check, rather than a hang, if the service
    // never becomes ready.
    while (!sdk.IsReady() && ticks < 100) {
        sdk.Tick(0.1f);
        ++ticks;
        EXPECT_GE(sdk.InitProgress(), last);
        last = sdk.InitProgress();
    }
    EXPECT_GE(ticks, 12);
    EXPECT_LE(ticks, 13);  // 1.2 s in steps of 0.1, give or take float rounding
    EXPECT_EQ(sdk.InitProgress(), 1.f);
    // Time beyond the latency must not push progress past 1.
    sdk.Tick(1.f);
    EXPECT_EQ(sdk.InitProgress(), 1.f);
}

TEST_F(LocalSdkTest, WithoutLatencyReadyOnceItsFilesAreRead) {
    LocalSdk sdk(Options());
    EXPECT_FALSE(sdk.IsReady());
    EXPECT_EQ(sdk.InitProgress(), 0.f);
    // InitSeconds stays at its default here, so Initialize alone has to finish the work: no Tick
    // follows it.
    sdk.Initialize("key");
    EXPECT_TRUE(sdk.IsReady());
    EXPECT_EQ(sdk.InitProgress(), 1.f);
    std::string text;
    EXPECT_TRUE(sdk.TryGetLocalizedMessage("txt_world", text));
}

TEST_F(LocalSdkTest, AnalyticsAreOneJsonObjectPerLine) {
    LocalSdk sdk(Options());
    sdk.Initialize("key");
    sdk.LevelStarted(3);
    sdk.StageCompleted(3, 2);
    sdk.SoftCurrencyIncome(25, 100, "level_reward");
    sdk.SoftCurrencyOutcome(-40, 125, "decor");
    sdk.ItemAcquired("Gun_Plasmagun", "unlock");
    // The payload is passed as text. Text that parses as JSON is nested under "params" as an
    // object, while the "not json" of the next call is kept there as a plain string, so the line
    // stays valid JSON either way.
    sdk.CustomEvent("level_summary", R"({"status":"win","hero_dodges_count":"2"})");
    sdk.CustomEvent("odd", "not json");

    // The file is read while sdk is still alive, so each event has to be on disk by the time its
    // call returns. Seven calls give seven lines, in call order.
    const auto lines = ReadLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 7u);
    std::vector<Json> e;
    for (auto& l : lines) {
        // With exceptions turned off, parse returns a discarded value for bad text, so the next
        // check can report the offending line instead of the test ending in a throw.
        e.push_back(Json::parse(l, nullptr, false));
        ASSERT_TRUE(e.back().is_object()) << l;
    }
    // Comparing whole objects also catches extra members, which looking up single keys would miss.
    // Key order does not matter to the comparison.
    EXPECT_EQ(e[0], Json({{"event", "level_started"}, {"level", 3}}));
    EXPECT_EQ(e[1], Json({{"event", "stage_completed"}, {"level", 3}, {"stage", 2}}));
    EXPECT_EQ(e[2], Json({{"event", "soft_currency_income"},
                          {"amount", 25},
                          {"balance_before", 100},
                          {"source", "level_reward"}}));
    EXPECT_EQ(e[3]["sink"], "decor");
    EXPECT_EQ(e[3]["amount"], -40);
    EXPECT_EQ(e[4], Json({{"event", "item_acquired"}, {"item", "Gun_Plasmagun"}, {"source", "unlock"}}));
    EXPECT_EQ(e[5]["params"]["status"], "win");
    EXPECT_EQ(e[5]["params"]["hero_dodges_count"], "2");
    EXPECT_EQ(e[6]["params"], "not json");

    // A second service (a new run) appends to the same file.
    LocalSdk again(Options());
    // Seven lines are already there, so appending gives 8, whereas a service that truncated the
    // file would leave 1. No Initialize is needed for analytics.
    again.LevelFailed(3, 0);
    EXPECT_EQ(ReadLines("analytics.jsonl").size(), 8u);
}

TEST_F(LocalSdkTest, UnwritableAnalyticsLogOnceAndGoOn) {
    LocalSdkOptions o = Options();
    // A plain file sits where the folder should be, so the folder cannot be created, whatever
    // rights the test runs with.
    Write("blocker", "a file where the data folder should be");
    o.DataDir = (dir / "blocker").string();
    LocalSdk sdk(o);
    LogCapture log;
    // Three events fail to be written but one line is logged, so a full play session does not
    // flood the log.
    sdk.LevelStarted(1);
    sdk.LevelCompleted(1, 0);
    sdk.StageStarted(1, 1);
    EXPECT_EQ(log.Count("Analytics"), 1);
}

TEST_F(LocalSdkTest, RemoteConfigFromFile) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nullopt: no file at all
        std::string expected;
        int logLines;
    };
    // The good case loses the space after its colon and comma, which shows that the config is
    // handed out in compact form. Whatever is not a JSON object, even valid JSON such as 42 or [1,
    // 2], becomes "{}" with one log line.
    const Case cases[] = {
        {"object", R"({"LevelBoss": 7, "PredefFlow": "[]"})", R"({"LevelBoss":7,"PredefFlow":"[]"})", 0},
        {"missing", std::nullopt, "{}", 1},
        {"not json", "{\"LevelBoss\": ", "{}", 1},
        {"array", "[1, 2]", "{}", 1},
        {"number", "42", "{}", 1},
        {"empty", "", "{}", 1},
    };
    for (const Case& c : cases) {
        LocalSdkOptions o = Options();
        o.RemoteConfigFile = (dir / "given.json").string();
        // Clears what the previous case wrote. Without this the "missing" case would find the file
        // of "object". Removing a file that does not exist is not an error.
        std::filesystem::remove(o.RemoteConfigFile);
        if (c.content) Write("given.json", *c.content);
        LocalSdk sdk(o);
        // Capture starts before Initialize because that is where the file is read and any
        // complaint is logged.
        LogCapture log;
        sdk.Initialize("key");
        EXPECT_EQ(sdk.RemoteConfigJson(), c.expected) << c.name;
        EXPECT_EQ(log.Count("Remote config"), c.logLines) << c.name;
    }
}

TEST_F(LocalSdkTest, RemoteConfigDefaultsToTheDataFolder) {
    {
        LocalSdk sdk(Options());
        LogCapture log;
        // RemoteConfigFile is not set here, so a missing file is silent. The same absence logs a
        // line when the file was named in the options, as the "missing" case above shows.
        sdk.Initialize("key");
        EXPECT_EQ(sdk.RemoteConfigJson(), "{}");
        EXPECT_EQ(log.Count("Remote config"), 0) << "no file in the data folder is the normal case";
    }
    Write("remote_config.json", R"({"RefreshGenerator": 1})");
    // A fresh service is needed to see the new file, since the first one had its Initialize before
    // the file existed.
    LocalSdk sdk(Options());
    sdk.Initialize("key");
    EXPECT_EQ(sdk.RemoteConfigJson(), R"({"RefreshGenerator":1})");
}

TEST_F(LocalSdkTest, LocalisedTexts) {
    LocalSdk sdk(Options());
    sdk.Initialize("key");
    std::string s;
    ASSERT_TRUE(sdk.TryGetLocalizedMessage("txt_world", s));
    // The {0} placeholder comes back unfilled; putting in the number is left to the caller.
    EXPECT_EQ(s, "WORLD {0}");
    ASSERT_TRUE(sdk.TryGetLocalizedMessage("txt_levelFailed", s));
    EXPECT_EQ(s, "LEVEL {0}\\nFAILED") << "the line break stays the two characters backslash-n";
    // A failed lookup must leave the output string alone, so a caller can preset a fallback text
    // before asking.
    s = "unchanged";
    EXPECT_FALSE(sdk.TryGetLocalizedMessage("txt_nothing", s));
    EXPECT_EQ(s, "unchanged");

    struct Case {
        const char* lang;
        std::optional<std::string> content;
    };
    // Three ways a locale can be unusable: no file, text cut short, and valid JSON that is a list
    // instead of an object. Each costs one log line, and lookups then fail instead of crashing.
    const Case bad[] = {{"xx", std::nullopt}, {"broken", "{\"a\": "}, {"list", "[\"a\"]"}};
    for (const Case& c : bad) {
        LocalSdkOptions o = Options();
        o.LocaleDir = dir.string();
        o.Language = c.lang;
        if (c.content) Write(std::string(c.lang) + ".json", *c.content);
        LocalSdk other(o);
        LogCapture log;
        other.Initialize("key");
        EXPECT_EQ(log.Count("Locale"), 1) << c.lang;
        EXPECT_FALSE(other.TryGetLocalizedMessage("txt_world", s)) << c.lang;
    }
}

TEST_F(LocalSdkTest, RewardedOverlayCountsDownAndEarlyCloseIsNotWatched) {
    LocalSdkOptions o = Options();
    o.RewardedSeconds = 3.f;
    LocalSdk sdk(o);
    std::vector<bool> results;
    auto record = [&](bool watched) { results.push_back(watched); };

    sdk.ShowRewardedVideo("ad_rewarded_x3Claim", record);
    ASSERT_NE(sdk.CurrentOverlay(), nullptr);
    // This reference is valid only while the ad is up: once the overlay is resolved CurrentOverlay
    // returns null, so ov is not read after that.
    const AdOverlay& ov = *sdk.CurrentOverlay();
    EXPECT_TRUE(sdk.IsAdShowing());
    EXPECT_EQ(ov.Kind, AdKind::Rewarded);
    EXPECT_EQ(ov.Placement, "ad_rewarded_x3Claim");
    EXPECT_EQ(ov.CountdownSeconds(), 3);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable("ad_rewarded_x3Claim")) << "one ad at a time";
    sdk.Tick(0.5f);
    // The countdown rounds up: 3 - 0.5 leaves 2.5 s, shown as 3, and after one more second 1.5 s
    // is shown as 2.
    EXPECT_EQ(ov.CountdownSeconds(), 3);
    sdk.Tick(1.f);
    EXPECT_EQ(ov.CountdownSeconds(), 2);
    EXPECT_TRUE(ov.CloseAllowed);
    EXPECT_TRUE(results.empty());
    // Closing with 1.5 s left is allowed but reports false through the callback. The callback has
    // run by the time ResolveOverlay returns, and just once.
    EXPECT_TRUE(sdk.ResolveOverlay(true));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(sdk.CurrentOverlay(), nullptr);
    EXPECT_FALSE(sdk.ResolveOverlay(true)) << "nothing left to close";

    // Watched to the end: it ends by itself as watched.
    sdk.ShowRewardedVideo("ad_rewarded_x3Claim", record);
    // Three ticks of 1 s use up RewardedSeconds, so the callback gets true with no ResolveOverlay
    // call.
    for (int i = 0; i < 3; ++i) sdk.Tick(1.f);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(sdk.IsAdShowing());

    // Dropped by the game (quitting): not watched.
    sdk.ShowRewardedVideo("ad_rewarded_x3Claim", record);
    EXPECT_TRUE(sdk.ResolveOverlay(false));
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
}

TEST_F(LocalSdkTest, InterstitialCloseWaitsForItsTime) {
    LocalSdkOptions o = Options();
    o.InterstitialSeconds = 4.f;
    o.InterstitialCloseAfter = 2.f;
    LocalSdk sdk(o);
    int closed = 0;
    sdk.ShowInterstitial("ad_interstitial_restart", [&] { ++closed; });
    ASSERT_NE(sdk.CurrentOverlay(), nullptr);
    EXPECT_EQ(sdk.CurrentOverlay()->Kind, AdKind::Interstitial);
    EXPECT_FALSE(sdk.CurrentOverlay()->CloseAllowed);
    sdk.Tick(1.f);
    // After 1 s of the required 2 s the close is refused and the ad stays up. The callback must
    // not run for a refused close, which the count of 1 below confirms.
    EXPECT_FALSE(sdk.ResolveOverlay(true));
    sdk.Tick(1.f);
    EXPECT_TRUE(sdk.CurrentOverlay()->CloseAllowed);
    EXPECT_TRUE(sdk.ResolveOverlay(true));
    EXPECT_EQ(closed, 1);

    sdk.ShowInterstitial("ad_interstitial_restart", [&] { ++closed; });
    // Four ticks of 1 s reach InterstitialSeconds, so the ad ends by itself and the callback still
    // runs, taking the count from 1 to 2.
    for (int i = 0; i < 4; ++i) sdk.Tick(1.f);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(sdk.IsAdShowing());
}

TEST_F(LocalSdkTest, AvailabilityAndInstantAds) {
    LocalSdkOptions o = Options();
    o.UnavailablePlacements = {"ad_rewarded_bossMoney"};
    o.InstantAds = true;
    LocalSdk sdk(o);
    std::vector<bool> results;
    auto record = [&](bool w) { results.push_back(w); };
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable("ad_rewarded_bossMoney"));
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable("ad_rewarded_unlockGun"));
    // Showing an unavailable placement still calls back, with false, so a caller waiting for the
    // result is never left hanging. With InstantAds both results arrive inside the Show calls,
    // with no Tick.
    sdk.ShowRewardedVideo("ad_rewarded_bossMoney", record);
    sdk.ShowRewardedVideo("ad_rewarded_unlockGun", record);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(sdk.IsAdShowing());

    // Availability set at run time wins over the list in the options, in both directions.
    sdk.SetPlacementAvailable("ad_rewarded_bossMoney", true);
    sdk.SetPlacementAvailable("ad_rewarded_unlockGun", false);
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable("ad_rewarded_bossMoney"));
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable("ad_rewarded_unlockGun"));
}

TEST_F(LocalSdkTest, AdsShownAndWatchedToTheirEndAreLogged) {
    LocalSdkOptions o = Options();
    o.RewardedSeconds = 2.f;
    o.InterstitialSeconds = 2.f;
    o.InterstitialCloseAfter = 0.f;
    o.UnavailablePlacements = {"ad_rewarded_bossMoney"};
    LocalSdk sdk(o);
    sdk.ShowRewardedVideo("ad_rewarded_bossMoney", [](bool) {});  // none to show: nothing shown
    sdk.ShowRewardedVideo("ad_rewarded_x3Claim", [](bool) {});
    sdk.ResolveOverlay(true);  // closed early: shown, not completed
    sdk.ShowRewardedVideo("ad_rewarded_x3Claim", [](bool) {});
    // One tick as long as the whole ad completes it, which adds an "ad_completed" line after its
    // "ad_shown".
    sdk.Tick(2.f);
    // No callback is passed: for an interstitial it is optional.
    sdk.ShowInterstitial("ad_interstitial_restart");
    sdk.Tick(2.f);

    std::vector<std::string> got;
    for (const std::string& l : ReadLines("analytics.jsonl")) {
        const Json j = Json::parse(l);
        got.push_back(j["event"].get<std::string>() + " " + j["kind"].get<std::string>() + " " +
                      j["placement"].get<std::string>());
    }
    EXPECT_EQ(got, (std::vector<std::string>{"ad_shown rewarded ad_rewarded_x3Claim",
                                             "ad_shown rewarded ad_rewarded_x3Claim",
                                             "ad_completed rewarded ad_rewarded_x3Claim",
                                             "ad_shown interstitial ad_interstitial_restart",
                                             "ad_completed interstitial ad_interstitial_restart"}));

    // Instant ads are shown and completed at once.
    o.InstantAds = true;
    LocalSdk instant(o);
    instant.ShowRewardedVideo("ad_rewarded_unlockGun", [](bool) {});
    instant.ShowInterstitial("ad_interstitial_continue");
    // Five lines from before plus a shown and a completed line for each of the two instant ads
    // make 9.
    EXPECT_EQ(ReadLines("analytics.jsonl").size(), 9u);
}

TEST_F(LocalSdkTest, RatingPromptPrivacyBannerAndCrossPromo) {
    struct Case {
        std::optional<std::string> config;
        bool show;
    };
    // Numbers and booleans decide the answer. A string such as "no" is not read as a flag, so the
    // answer is the same as with no config.
    const Case cases[] = {{std::nullopt, true},
                          {R"({"ShowCustomRatingPrompt": 0})", false},
                          {R"({"ShowCustomRatingPrompt": 1})", true},
                          {R"({"ShowCustomRatingPrompt": false})", false},
                          {R"({"ShowCustomRatingPrompt": "no"})", true}};
    for (const Case& c : cases) {
        // The config of the previous case must go first, or the case without one would read it.
        std::filesystem::remove(dir / "remote_config.json");
        if (c.config) Write("remote_config.json", *c.config);
        LocalSdk sdk(Options());
        sdk.Initialize("key");
        EXPECT_EQ(sdk.ShouldShowCustomRatingPrompt(), c.show) << c.config.value_or("none");
    }

    // Without the remote member the prompt is due a set number of times in a run, then never:
    // only then does a level end ever reach its interstitial.
    std::filesystem::remove(dir / "remote_config.json");
    struct Asks {
        int prompts;
        std::vector<bool> answers;
    } asks[] = {{1, {true, false, false}}, {2, {true, true, false}}, {0, {false, false}}, {-1, {true, true, true}}};
    for (const Asks& a : asks) {
        LocalSdkOptions o = Options();
        o.RatingPrompts = a.prompts;
        LocalSdk sdk(o);
        sdk.Initialize("key");
        std::vector<bool> got;
        // Asking uses up a prompt, so this is not a free query: with RatingPrompts 2 three calls
        // give true, true, false. A value of 0 never prompts, and with -1 the answers do not run
        // out.
        for (size_t i = 0; i < a.answers.size(); ++i) got.push_back(sdk.ShouldShowCustomRatingPrompt());
        EXPECT_EQ(got, a.answers) << a.prompts;
    }
    // The remote member, when there is one, answers every time.
    Write("remote_config.json", R"({"ShowCustomRatingPrompt": 1})");
    LocalSdkOptions once = Options();
    // With a limit of 1 the second answer would be false if the count applied, so two true answers
    // show that the remote member bypasses it.
    once.RatingPrompts = 1;
    LocalSdk remote(once);
    remote.Initialize("key");
    EXPECT_TRUE(remote.ShouldShowCustomRatingPrompt());
    EXPECT_TRUE(remote.ShouldShowCustomRatingPrompt());

    // This service is never initialised: consent, banner and cross promo state work without it.
    LocalSdk sdk(Options());
    EXPECT_FALSE(sdk.IsPrivacyConsentApplicable());
    LogCapture log;
    sdk.RevokeConsent();
    EXPECT_TRUE(sdk.ConsentRevoked());
    EXPECT_EQ(log.Count("consent revoked"), 1);

    sdk.ShowBanner();
    sdk.ShowCrossPromo();
    EXPECT_TRUE(sdk.IsBannerShown());
    EXPECT_TRUE(sdk.IsCrossPromoShown());
    sdk.HideBanner();
    sdk.HideCrossPromo();
    EXPECT_FALSE(sdk.IsBannerShown());
    EXPECT_FALSE(sdk.IsCrossPromoShown());
}

}  // namespace
}  // namespace lf

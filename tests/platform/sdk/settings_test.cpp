/*
 * Checks how Settings are loaded and passed on to LocalSdk, and how PublisherSdk hands out the
 * installed service. Values come from a JSON file, and an environment variable can replace the
 * application key. Bad files or values fall back to defaults with one log line each. The key
 * itself must not show up in the log or in the analytics file.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScopedEnv.h"
#include "SdkTempDir.h"
#include "platform/sdk/LocalSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "platform/sdk/Settings.h"

namespace lf {
namespace {

using SettingsTest = SdkTempDir;

TEST_F(SettingsTest, ShippedSettingsHaveAKeyThatNeverReachesTheLog) {
    // Capture starts before loading, so lines logged while the settings are read are searched for
    // the key too.
    LogCapture log;
    Settings s = Settings::LoadDefault();
    ASSERT_TRUE(s.HasApplicationKey());
    EXPECT_EQ(s.InitSeconds, 0.f);  // no simulated start-up latency

    LocalSdkOptions o = LocalSdkOptions::FromSettings(s);
    // Redirects the output to the temporary folder, where ReadLines looks for the analytics file.
    o.DataDir = dir.string();
    LocalSdk sdk(o);
    sdk.Initialize(s.ApplicationKey());
    sdk.Initialize(s.ApplicationKey());  // logs that it already was
    sdk.LevelStarted(1);
    // Without this check an empty log would let the search below pass without looking at anything.
    // The second Initialize makes sure there is a line.
    ASSERT_FALSE(log.Lines().empty());
    for (auto& line : log.Lines()) EXPECT_EQ(line.find(s.ApplicationKey()), std::string::npos) << line;
    const std::vector<std::string> events = ReadLines("analytics.jsonl");
    ASSERT_FALSE(events.empty());
    for (auto& line : events) EXPECT_EQ(line.find(s.ApplicationKey()), std::string::npos) << line;
}

TEST_F(SettingsTest, FileValuesEnvironmentOverrideAndBadFiles) {
    const std::string path = Write("settings.json", R"({"applicationKey": "from-file", "rewardedSeconds": 7,
        "privacyConsentApplicable": true, "unavailablePlacements": ["ad_rewarded_x3Claim"]})");
    // Clears the variable, since a key set on the machine running the test would win over
    // "from-file".
    ScopedEnv key("LF_APPLICATION_KEY", nullptr);
    Settings s = Settings::Load(path);
    EXPECT_EQ(s.ApplicationKey(), "from-file");
    EXPECT_EQ(s.RewardedSeconds, 7.f);
    EXPECT_TRUE(s.PrivacyConsentApplicable);
    EXPECT_EQ(s.UnavailablePlacements, std::vector<std::string>{"ad_rewarded_x3Claim"});
    EXPECT_TRUE(LocalSdk(LocalSdkOptions::FromSettings(s)).IsPrivacyConsentApplicable());
    EXPECT_EQ(s.RatingPrompts, 1);  // not in the file: once a run

    struct Prompts {
        const char* text;
        int want;
        int logLines;
    } prompts[] = {{"3", 3, 0}, {"-1", -1, 0}, {"0", 0, 0}, {"-2", 1, 1}, {"2.5", 1, 1}, {"\"many\"", 1, 1}};
    // -1 is the lowest accepted value. The values -2, 2.5 and a string each fall back to 1 with
    // one log line, and FromSettings passes the resulting number on unchanged.
    for (const Prompts& p : prompts) {
        const std::string file = Write("prompts.json", std::string(R"({"ratingPrompts": )") + p.text + "}");
        LogCapture log;
        const Settings read = Settings::Load(file);
        EXPECT_EQ(read.RatingPrompts, p.want) << p.text;
        EXPECT_EQ(LocalSdkOptions::FromSettings(read).RatingPrompts, p.want) << p.text;
        EXPECT_EQ(log.Count("ratingPrompts"), p.logLines) << p.text;
    }

    key.Set("from-env");
    EXPECT_EQ(Settings::Load(path).ApplicationKey(), "from-env");
    // The variable must be cleared again, or the bad files below would still seem to have a key.
    key.Set(nullptr);

    for (const char* text : {"", "[]", "{\"applicationKey\": "}) {
        const std::string bad = Write("bad.json", text);
        LogCapture log;
        Settings d = Settings::Load(bad);
        EXPECT_FALSE(d.HasApplicationKey()) << text;
        EXPECT_EQ(log.Count("Settings"), 1) << text;
    }
    LogCapture log;
    Settings::Load((dir / "none.json").string());
    EXPECT_EQ(log.Count("Settings"), 1);
}

TEST_F(SettingsTest, InstalledServiceIsTheOneReturned) {
    ScriptedSdk a;
    // The service is installed by address, not copied, so it has to be taken out again before the
    // local object is destroyed.
    PublisherSdk::Set(&a);
    EXPECT_EQ(&PublisherSdk::Get(), &a);
    PublisherSdk::Set(nullptr);
    LogCapture log;
    PublisherSdk& fallback = PublisherSdk::Get();
    EXPECT_NE(&fallback, &a);
    // Get returns a usable fallback when nothing is installed. Two such calls share one log line.
    PublisherSdk::Get();
    EXPECT_EQ(log.Count("before it was installed"), 1);
}

}  // namespace
}  // namespace lf

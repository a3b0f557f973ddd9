#pragma once
#include <string>
#include <vector>

#include "platform/sdk/Settings.h"

namespace lf {

// Where the stand-in service reads and writes, and how its simulated ads behave.
struct LocalSdkOptions {
    std::string DataDir;           // analytics.jsonl and the default remote_config.json; empty: none
    std::string RemoteConfigFile;  // --remote-config; empty: <DataDir>/remote_config.json if present
    std::string LocaleDir = "assets/locale";
    std::string Language = "en";
    bool InstantAds = false;  // headless and bot runs: videos complete at once, watched
    float InitSeconds = 0.f;  // simulated start-up latency; 0: ready once its files are read
    float RewardedSeconds = 5.f;
    float InterstitialSeconds = 4.f;
    float InterstitialCloseAfter = 2.f;
    bool PrivacyConsentApplicable = false;
    int RatingPrompts = 1;  // rating prompts said to be due in one run; -1: every time asked
    std::vector<std::string> UnavailablePlacements;

    static LocalSdkOptions FromSettings(const Settings& settings) {
        LocalSdkOptions o;
        o.LocaleDir = Settings::AssetsDir() + "/locale";
        o.InitSeconds = settings.InitSeconds;
        o.RewardedSeconds = settings.RewardedSeconds;
        o.InterstitialSeconds = settings.InterstitialSeconds;
        o.InterstitialCloseAfter = settings.InterstitialCloseAfter;
        o.PrivacyConsentApplicable = settings.PrivacyConsentApplicable;
        o.RatingPrompts = settings.RatingPrompts;
        o.UnavailablePlacements = settings.UnavailablePlacements;
        return o;
    }
};

}  // namespace lf

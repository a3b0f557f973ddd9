#pragma once
#include <string>
#include <vector>

namespace lf {

// Start-up settings from settings.json in the asset folder. The application key is issued by the publisher;
// the environment variable LF_APPLICATION_KEY replaces the file's value. The key is a secret
// of sorts: nothing here ever writes it to the log.
class Settings {
public:
    // The game's asset folder (AssetFolder), found from any working folder.
    static std::string AssetsDir();
    // Missing or unreadable file: defaults and one log line.
    static Settings Load(const std::string& path);
    static Settings LoadDefault() { return Load(AssetsDir() + "/settings.json"); }

    const std::string& ApplicationKey() const { return applicationKey; }
    bool HasApplicationKey() const { return !applicationKey.empty(); }

    float InitSeconds = 0.f;             // simulated start-up latency of the ad service; 0: none
    float RewardedSeconds = 5.f;         // length of a simulated rewarded video
    float InterstitialSeconds = 4.f;     // length of a simulated interstitial
    float InterstitialCloseAfter = 2.f;  // the close button appears after this long
    bool PrivacyConsentApplicable = false;
    // How many times in one run the stand-in service says a rating prompt is due; -1: every time.
    int RatingPrompts = 1;
    std::string StorePageUrl = "https://lanefire.example/store";  // the rating popup's "rate"
    std::vector<std::string> UnavailablePlacements;

private:
    std::string applicationKey;
};

}  // namespace lf

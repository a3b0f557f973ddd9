/*
 * Builds the settings in layers: the defaults of the class, then the members of the JSON file,
 * then the key from the environment. Each member is checked by itself, so a wrong one keeps its
 * default and the others still apply.
 */
#include "platform/sdk/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"

namespace lf {

namespace {
// Leaves `out` as it was when the member is absent, not a number or negative, without a log line.
// For a default of 5, -1 keeps 5 while 0 is accepted and gives 0.
void ReadFloat(const nlohmann::json& j, const char* key, float& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number() && it->get<double>() >= 0.0)
        out = it->get<float>();
}
}  // namespace

std::string Settings::AssetsDir() {
    return AssetFolder::Root().string();
}

Settings Settings::Load(const std::string& path) {
    Settings s;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Settings: cannot read " + path + "; using defaults");
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        // Exceptions are off, so broken JSON shows up as a discarded value and joins the
        // non-object case below.
        auto j = nlohmann::json::parse(ss.str(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::Error("Settings: " + path + " is not a JSON object; using defaults");
        } else {
            if (auto it = j.find("applicationKey"); it != j.end() && it->is_string())
                s.applicationKey = it->get<std::string>();
            ReadFloat(j, "initSeconds", s.InitSeconds);
            ReadFloat(j, "rewardedSeconds", s.RewardedSeconds);
            ReadFloat(j, "interstitialSeconds", s.InterstitialSeconds);
            ReadFloat(j, "interstitialCloseAfter", s.InterstitialCloseAfter);
            if (auto it = j.find("privacyConsentApplicable"); it != j.end() && it->is_boolean())
                s.PrivacyConsentApplicable = it->get<bool>();
            if (auto it = j.find("ratingPrompts"); it != j.end()) {
                // The range is tested as long long before narrowing to int. A value written 2.0 is
                // parsed as floating point and is therefore refused.
                if (it->is_number_integer() && it->get<long long>() >= -1 && it->get<long long>() <= 1000)
                    s.RatingPrompts = it->get<int>();
                else
                    Log::Warning("Settings: ratingPrompts is not a whole number from -1 to 1000; using 1");
            }
            if (auto it = j.find("storePageUrl"); it != j.end()) {
                // A value that is not a string becomes empty, fails the prefix test and gets the
                // same warning.
                const std::string url = it->is_string() ? it->get<std::string>() : std::string();
                // rfind from position 0 can match only at the start, which makes it a prefix test.
                // It is case-sensitive, and a blank or line break anywhere also refuses the
                // address.
                if (url.rfind("https://", 0) == 0 && url.find_first_of(" \t\r\n") == std::string::npos)
                    s.StorePageUrl = url;
                else
                    Log::Warning("Settings: storePageUrl is not an https address; using the default");
            }
            // Entries that are not strings are passed over: ["a", 3, "b"] yields "a" and "b".
            if (auto it = j.find("unavailablePlacements"); it != j.end() && it->is_array())
                for (auto& p : *it)
                    if (p.is_string()) s.UnavailablePlacements.push_back(p.get<std::string>());
        }
    }
    // Comes last so that it wins over the file, and also runs when the file could not be read. A
    // variable set to nothing counts as unset.
    if (const char* env = std::getenv("LF_APPLICATION_KEY"); env && *env) s.applicationKey = env;
    return s;
}

}  // namespace lf

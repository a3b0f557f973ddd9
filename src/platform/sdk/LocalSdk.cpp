/*
 * Simulates the publisher service locally: start-up progress, remote config, localized texts, ads,
 * rating prompts and analytics. Initialize loads the config and texts, and Tick advances both the
 * start-up timer and the ad on show. One overlay is shared by both ad kinds, so while it is
 * showing no other ad is available. A timed ad ends in Finish, reached from Tick when the
 * countdown runs out or from ResolveOverlay, and the stored callback runs there.
 */
#include "platform/sdk/LocalSdk.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/sdk/RemoteConfigLoader.h"

namespace lf {

LocalSdk::LocalSdk(LocalSdkOptions opts) : options(std::move(opts)) {
    unavailable.insert(options.UnavailablePlacements.begin(), options.UnavailablePlacements.end());
    if (!options.DataDir.empty()) analytics = AnalyticsFile(options.DataDir + "/analytics.jsonl");
}

void LocalSdk::Initialize(const std::string& applicationKey) {
    if (initialized) {
        Log::Warning("Publisher service: already initialised");
        return;
    }
    if (applicationKey.empty()) Log::Warning("Publisher service: no application key in the settings");

    remoteConfig = RemoteConfigText(options);
    texts.LoadFile(options.LocaleDir + "/" + options.Language + ".json");

    initialized = true;
    initElapsed = 0.f;
}

// An explicitly named file wins over the one in the data folder; with neither set the config is an
// empty object.
std::string LocalSdk::RemoteConfigText(const LocalSdkOptions& options) {
    if (!options.RemoteConfigFile.empty())
        return RemoteConfigLoader::FromFile(options.RemoteConfigFile, true);
    if (!options.DataDir.empty())
        return RemoteConfigLoader::FromFile(options.DataDir + "/remote_config.json", false);
    return "{}";
}

float LocalSdk::InitProgress() const {
    if (!initialized) return 0.f;
    if (options.InitSeconds <= 0.f) return 1.f;
    // The last tick may overshoot, hence the cap: with InitSeconds 2, an elapsed 0.5 gives 0.25
    // and 2.1 gives 1.
    return std::min(1.f, initElapsed / options.InitSeconds);
}

void LocalSdk::Tick(float dt) {
    if (dt < 0.f) dt = 0.f;
    if (initialized && initElapsed < options.InitSeconds) initElapsed += dt;
    if (!overlay.Showing) return;
    overlay.SecondsLeft = std::max(0.f, overlay.SecondsLeft - dt);
    // The time already shown is the duration minus what is left: with a 5 second ad closable after
    // 3, the button opens when 2 seconds remain.
    if (overlay.Kind == AdKind::Interstitial &&
        overlay.Duration - overlay.SecondsLeft >= options.InterstitialCloseAfter)
        overlay.CloseAllowed = true;
    if (overlay.SecondsLeft <= 0.f) {
        overlay.WatchedToEnd = true;
        Finish(true);
    }
}

bool LocalSdk::TryGetLocalizedMessage(std::string_view key, std::string& out) const {
    return texts.TryGet(key, out);
}

bool LocalSdk::IsRewardedVideoAvailable(const std::string& placement) const {
    return !overlay.Showing && !unavailable.contains(placement);
}

bool LocalSdk::IsInterstitialAvailable(const std::string& placement) const {
    return !overlay.Showing && !unavailable.contains(placement);
}

void LocalSdk::SetPlacementAvailable(const std::string& placement, bool available) {
    if (available)
        unavailable.erase(placement);
    else
        unavailable.insert(placement);
}

void LocalSdk::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onDone) {
    if (!IsRewardedVideoAvailable(placement)) {
        // A refused ad still answers, at once and with false, so the caller is not left waiting.
        if (onDone) onDone(false);
        return;
    }
    AdShown("rewarded", placement);
    if (options.InstantAds || options.RewardedSeconds <= 0.f) {
        AdCompleted("rewarded", placement);
        // On this path the callback runs before ShowRewardedVideo returns, unlike the timed path,
        // where it waits for Finish.
        if (onDone) onDone(true);
        return;
    }
    overlay.Showing = true;
    overlay.Kind = AdKind::Rewarded;
    overlay.Placement = placement;
    overlay.Duration = overlay.SecondsLeft = options.RewardedSeconds;
    overlay.CloseAllowed = true;  // closing early is allowed; it forfeits the reward
    overlay.WatchedToEnd = false;
    // Cannot replace a callback that is still waiting, because a showing overlay has already
    // refused the request above.
    onVideoDone = std::move(onDone);
}

void LocalSdk::ShowInterstitial(const std::string& placement, std::function<void()> onClosed) {
    if (!IsInterstitialAvailable(placement)) {
        if (onClosed) onClosed();
        return;
    }
    AdShown("interstitial", placement);
    if (options.InstantAds || options.InterstitialSeconds <= 0.f) {
        AdCompleted("interstitial", placement);
        if (onClosed) onClosed();
        return;
    }
    overlay.Showing = true;
    overlay.Kind = AdKind::Interstitial;
    overlay.Placement = placement;
    overlay.Duration = overlay.SecondsLeft = options.InterstitialSeconds;
    // With no delay set the ad can be closed from the start; otherwise Tick allows it later.
    overlay.CloseAllowed = options.InterstitialCloseAfter <= 0.f;
    overlay.WatchedToEnd = false;
    onInterstitialClosed = std::move(onClosed);
}

bool LocalSdk::ResolveOverlay(bool close) {
    if (!overlay.Showing) return false;
    // Only a close request respects CloseAllowed; passing false ends the ad regardless.
    if (close && !overlay.CloseAllowed) return false;
    // WatchedToEnd is still false when an ad is ended early, so a rewarded callback receives false
    // and no completion is reported.
    Finish(overlay.WatchedToEnd);
    return true;
}

void LocalSdk::Finish(bool watched) {
    // Reset first: the callback may well show the next ad.
    const AdKind kind = overlay.Kind;
    if (watched && kind != AdKind::None)
        AdCompleted(kind == AdKind::Rewarded ? "rewarded" : "interstitial", overlay.Placement);
    overlay.Showing = false;
    overlay.Kind = AdKind::None;
    overlay.SecondsLeft = 0.f;
    overlay.CloseAllowed = false;
    // Taking the callbacks out empties the members before either runs, so an ad started from
    // inside one can store its own.
    auto video = std::exchange(onVideoDone, nullptr);
    auto closed = std::exchange(onInterstitialClosed, nullptr);
    if (kind == AdKind::Rewarded && video) video(watched);
    if (kind == AdKind::Interstitial && closed) closed();
}

bool LocalSdk::ShouldShowCustomRatingPrompt() const {
    // Exceptions are turned off, so malformed text yields a value that is not an object and the
    // options below decide.
    auto j = nlohmann::json::parse(remoteConfig, nullptr, false);
    if (j.is_object()) {
        if (auto it = j.find("ShowCustomRatingPrompt"); it != j.end()) {
            // An answer from the config is final and does not use up a prompt. A value that is
            // neither boolean nor number is ignored.
            if (it->is_boolean()) return it->get<bool>();
            if (it->is_number()) return it->get<double>() != 0.0;
        }
    }
    if (options.RatingPrompts < 0) return true;
    // Each call that returns true uses one prompt: with RatingPrompts 2 the answers are true,
    // true, then false. A negative setting means no limit.
    if (ratingPromptsDue >= options.RatingPrompts) return false;
    ++ratingPromptsDue;
    return true;
}

void LocalSdk::RevokeConsent() {
    if (!consentRevoked) Log::Info("Publisher service: privacy consent revoked");
    consentRevoked = true;
}

void LocalSdk::WriteEvent(std::string_view, const std::string& line) {
    if (options.DataDir.empty()) {
        // Warns for the first event only, as every later one would repeat it.
        if (!warnedNoDataDir) {
            warnedNoDataDir = true;
            Log::Warning("Analytics: no data folder; events are not saved");
        }
        return;
    }
    analytics.Append(line);
}

}  // namespace lf

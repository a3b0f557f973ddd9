/*
 * Answers from presets and records what it was asked. A rewarded video takes its outcome from its
 * placement, then either reports at once or is parked in heldCallback until FinishHeldVideo.
 * Events arrive through WriteEvent and are read back with CountEvents and LastEvent.
 */
#include "platform/sdk/ScriptedSdk.h"

#include <utility>

#include "platform/sdk/RemoteConfigLoader.h"

namespace lf {

void ScriptedSdk::Initialize(const std::string& applicationKey) {
    key = applicationKey;
    ++initializeCount;
    initProgress = 1.f;
}

void ScriptedSdk::SetRemoteConfigJson(const std::string& text) {
    remoteConfig = RemoteConfigLoader::FromText(text, "scripted config");
}

ScriptedSdk::VideoOutcome ScriptedSdk::OutcomeFor(const std::string& placement) const {
    auto it = outcomes.find(placement);
    return it == outcomes.end() ? defaultOutcome : it->second;
}

bool ScriptedSdk::IsRewardedVideoAvailable(const std::string& placement) const {
    // One held video makes every placement unavailable, whatever its preset.
    return !heldCallback && OutcomeFor(placement) != VideoOutcome::Unavailable;
}

void ScriptedSdk::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> onDone) {
    // Recorded before the availability check, so refused requests are listed too.
    shownVideos.push_back(placement);
    const bool available = IsRewardedVideoAvailable(placement);
    const bool watched = available && OutcomeFor(placement) == VideoOutcome::Success;
    if (available && holdVideos) {
        // A null callback is replaced by an empty one because a filled heldCallback is what marks
        // a video as held.
        heldCallback = onDone ? std::move(onDone) : [](bool) {};
        heldWatched = watched;
        return;
    }
    // A second request during a held video ends here with false, and the held one stays.
    if (onDone) onDone(watched);
}

bool ScriptedSdk::FinishHeldVideo() {
    if (!heldCallback) return false;
    // Emptied before the call, so the callback can itself show another video, even a held one.
    auto cb = std::exchange(heldCallback, nullptr);
    cb(heldWatched);
    return true;
}

void ScriptedSdk::ShowInterstitial(const std::string& placement, std::function<void()> onClosed) {
    // The availability preset is not consulted: the request is recorded and closed at once either
    // way.
    shownInterstitials.push_back(placement);
    if (onClosed) onClosed();
}

void ScriptedSdk::WriteEvent(std::string_view event, const std::string& line) {
    calls.push_back({std::string(event), line});
}

int ScriptedSdk::CountEvents(std::string_view event) const {
    int n = 0;
    for (auto& c : calls)
        if (c.Event == event) ++n;
    return n;
}

const ScriptedSdk::AnalyticsCall* ScriptedSdk::LastEvent(std::string_view event) const {
    // Searched from the back to find the newest. The pointer refers into `calls`, so a later event
    // or ClearRecords can invalidate it.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->Event == event) return &*it;
    return nullptr;
}

void ScriptedSdk::ClearRecords() {
    calls.clear();
    shownVideos.clear();
    shownInterstitials.clear();
}

}  // namespace lf

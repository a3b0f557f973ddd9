#pragma once
#include <cmath>
#include <string>

namespace lf {

enum class AdKind {
    None = 0,
    Rewarded = 1,      // ends by itself as watched when the countdown runs out; closing early forfeits
    Interstitial = 2,  // ends by itself at the end; may be closed once CloseAllowed
};

// What the UI needs to draw a simulated ad: a clearly labelled full-screen panel with a
// countdown and a close button. The stand-in service owns the state; the UI only reads it
// and reports the close button through PublisherSdk::ResolveOverlay(true).
struct AdOverlay {
    static constexpr const char* Label = "SIMULATED ADVERTISEMENT";

    bool Showing = false;
    AdKind Kind = AdKind::None;
    std::string Placement;
    float Duration = 0.f;
    float SecondsLeft = 0.f;  // unscaled
    bool CloseAllowed = false;
    bool WatchedToEnd = false;

    // Whole seconds for the countdown text: 3, 2, 1, then 0 at the end.
    int CountdownSeconds() const { return SecondsLeft <= 0.f ? 0 : static_cast<int>(std::ceil(SecondsLeft)); }
};

}  // namespace lf

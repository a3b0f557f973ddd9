#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "weapons/GunConfig.h"

namespace lf {

// Blast reach of one rocket launcher.
struct RocketSplashTuning {
    GunType type = GunType::None;
    float splashRadius = 3.f;
    int maxDropsPerView = 4;
};

template <class V>
void Describe(RocketSplashTuning& r, V& v) {
    v("type", r.type);
    v("splashRadius", r.splashRadius);
    v("maxDropsPerView", r.maxDropsPerView);
}

// The built-in gun catalogue from assets/tuning/guns.json, in the remote record form.
struct GunsTuning {
    std::vector<GunConfig> guns;
    std::vector<RocketSplashTuning> rocketSplash;

    // A missing or unreadable file leaves the lists empty, with a log line.
    static GunsTuning Load();
    static bool Parse(const std::string& text, GunsTuning& out);
    // Loaded once per process.
    static const GunsTuning& Get();

    // The launcher's own splash, or the default one.
    RocketSplashTuning SplashFor(GunType type) const;
};

template <class V>
void Describe(GunsTuning& r, V& v) {
    v("guns", r.guns);
    v("rocketSplash", r.rocketSplash);
}

}  // namespace lf

#pragma once
#include <string>
#include <vector>

#include "weapons/BoosterConfig.h"

namespace lf {

// How one booster is drawn: a sprite of the UI atlas and two colours as "#RRGGBB".
struct BoosterColorAsset {
    BoosterType type = BoosterType::None;
    std::string sprite;
    std::string textColor;
    std::string backColor;
};

template <class V>
void Describe(BoosterColorAsset& r, V& v) {
    v("type", r.type);
    v("sprite", r.sprite);
    v("textColor", r.textColor);
    v("backColor", r.backColor);
}

// The built-in booster catalogue from assets/tuning/boosters.json, in the remote record form.
struct BoostersTuning {
    std::vector<BoosterConfig> boosters;
    std::vector<BoosterColorAsset> colors;

    // A missing or unreadable file leaves the lists empty, with a log line.
    static BoostersTuning Load();
    static bool Parse(const std::string& text, BoostersTuning& out);
    // Loaded once per process.
    static const BoostersTuning& Get();
};

template <class V>
void Describe(BoostersTuning& r, V& v) {
    v("boosters", r.boosters);
    v("colors", r.colors);
}

}  // namespace lf

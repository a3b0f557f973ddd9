#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace lf {

// One paint of assets/tuning/player_paints.json, colours as "#RRGGBB".
struct PlayerPaintAsset {
    std::string name;
    std::string uiColor, carColor, carColorHighlight, carColorShadow;
};

template <class V>
void Describe(PlayerPaintAsset& r, V& v) {
    v("name", r.name);
    v("uiColor", r.uiColor);
    v("carColor", r.carColor);
    v("carColorHighlight", r.carColorHighlight);
    v("carColorShadow", r.carColorShadow);
}

// The car owned on a fresh install and the paints of the garage, in colour-index order.
struct PlayerPaintsTuning {
    PlayerCarType defaultCar = PlayerCarType::Car_1;
    std::vector<PlayerPaintAsset> paints;

    // A missing or unreadable file leaves no paints, with a log line.
    static PlayerPaintsTuning Load();
    static bool Parse(const std::string& text, PlayerPaintsTuning& out);
    // Loaded once per process.
    static const PlayerPaintsTuning& Get();
};

template <class V>
void Describe(PlayerPaintsTuning& r, V& v) {
    v("defaultCar", r.defaultCar);
    v("paints", r.paints);
}

}  // namespace lf

#pragma once
#include <string>
#include <vector>

namespace lf {

// One enemy paint of assets/tuning/enemy_paints.json, colours as "#RRGGBB".
struct PaintAsset {
    std::string botColor, botColorHighlight, botColorShadow;
};

template <class V>
void Describe(PaintAsset& r, V& v) {
    v("botColor", r.botColor);
    v("botColorHighlight", r.botColorHighlight);
    v("botColorShadow", r.botColorShadow);
}

// The whole file: paints for enemy cars and for enemy characters.
struct EnemyPaintsAsset {
    std::vector<PaintAsset> presets;
    std::vector<PaintAsset> charPresets;
};

template <class V>
void Describe(EnemyPaintsAsset& r, V& v) {
    v("presets", r.presets);
    v("charPresets", r.charPresets);
}

}  // namespace lf

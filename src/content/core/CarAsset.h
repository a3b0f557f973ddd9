#pragma once
#include <string>
#include <vector>

namespace lf {

// One paint of a car view, colours as "#RRGGBB": the body and the stripes and panels.
struct CarPaintAsset {
    std::string body, stripe;
};

template <class V>
void Describe(CarPaintAsset& r, V& v) {
    v("body", r.body);
    v("stripe", r.stripe);
}

// One entry of assets/tuning/cars.json: a car type ("CarOne", "BossTwo", "Player"...), the model it
// is drawn with (a model kind such as "CarFour"), one paint per view variant, the kinds of the
// model's seats it fills ("CarDriver", "Gunner"...; empty: every seat), and its size.
struct CarAsset {
    std::string type;
    std::string model;
    std::vector<CarPaintAsset> variants;
    std::vector<std::string> crewSlots;
    float scale = 1.f;
};

template <class V>
void Describe(CarAsset& r, V& v) {
    v("type", r.type);
    v("model", r.model);
    v("variants", r.variants);
    v("crewSlots", r.crewSlots);
    v("scale", r.scale);
}

}  // namespace lf

#pragma once

namespace lf {

class BoostersManager;
class GameObject;
struct BoostersTuning;

// Puts the booster catalogue into the "Main" scene.
class BoostersContent {
public:
    // An object "BoostersManager" under `parent` with the built-in catalogue and the colour
    // presets, their sprites taken from the UI atlas.
    static BoostersManager* AddBoostersManager(GameObject* parent);
    static BoostersManager* AddBoostersManager(GameObject* parent, const BoostersTuning& tuning);
    static void Configure(BoostersManager& boosters, const BoostersTuning& tuning);
};

}  // namespace lf

#pragma once
#include <vector>

#include "platform/core/Template.h"

namespace lf {

class CarManager;
class GameObject;
class LevelManager;
class PresetManager;
class TrackGenerator;
struct GameTuning;
struct LocationConfig;

// Fills the game core's managers with the built-in content: line-ups, tuning, names, locations,
// paints, and placeholder vehicles and road until the real ones are built.
class CoreContent {
public:
    static void ConfigureLevelManager(LevelManager& levels, const GameTuning& tuning);
    static void ConfigureCarManager(CarManager& cars, const GameTuning& tuning);
    static void ConfigurePresetManager(PresetManager& presets, const GameTuning& tuning);
    // One generator level per location (by its levelIndex) with the four sequences the level
    // flow jumps between.
    static Template<TrackGenerator> PlaceholderGenerator(const std::vector<LocationConfig>& locations);

    // Objects "PlayerManager", "PresetManager", "CarManager", "LevelManager" under `parent`,
    // configured; the level manager last, as it starts the first level.
    static void AddCoreManagers(GameObject* parent, const GameTuning& tuning);
};

}  // namespace lf

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "content/core/CarTuning.h"
#include "content/core/MotionTuning.h"
#include "core/LevelFlow.h"
#include "road/ColorPreset.h"
#include "road/LocationConfig.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CharactersHealth.h"

namespace lf {

// The built-in tuning of the game core, read from assets/tuning at start-up in the same record
// form as the remote texts. A file that is missing or unreadable leaves its lists empty, with a
// log line; the managers then fall back as they do for an empty remote list.
struct GameTuning {
    std::vector<LevelFlow> predefFlow;
    std::vector<LevelFlow> randomFlow;
    std::vector<CarHealth> carsHealth;
    std::vector<CharactersHealth> charsHealth;
    std::vector<CarType> randomBosses;
    std::vector<CarType> randomCollectors;
    std::vector<std::string> botNames;
    std::vector<std::string> botTeamNames;
    std::vector<std::string> botBasesNames;
    std::vector<LocationConfig> locations;
    std::vector<ColorPreset> presets;
    std::vector<ColorPreset> charPresets;
    // One record per car type the scene builds, the player's first.
    std::vector<CarTuning> cars;
    MotionTuning motion;
    bool complete = false;  // every file was read

    // The record of a car type, or null.
    const CarTuning* Car(CarType type) const;

    static GameTuning Load();
    // Loaded once per process.
    static const GameTuning& Get();

    // "#RRGGBB" or "#RRGGBBAA"; nothing for other text.
    static std::optional<glm::vec4> ParseColor(std::string_view text);
};

}  // namespace lf

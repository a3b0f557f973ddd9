/*
 * Turns the loaded tuning into the state of the core managers: flows, rosters, health tables,
 * paints, and links that build cars, views and road. The links are named templates whose builder
 * adds a component to the root object it is handed, so building happens when a template is used,
 * not while the managers are configured. The configure methods also work on managers that were
 * created elsewhere; AddCoreManagers creates the objects and runs them in order.
 */
#include "content/core/CoreContent.h"

#include <algorithm>
#include <string>

#include "content/core/GameTuning.h"
#include "content/core/PlaceholderCar.h"
#include "content/core/PlaceholderView.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/road/RoadSegment.h"
#include "platform/road/TrackGenerator.h"
#include "road/PresetManager.h"
#include "vehicles/CarManager.h"

namespace lf {

namespace {

Template<CarBase> CarLink(const std::string& name) {
    return Template<CarBase>(name, [](GameObject* root) { return root->AddComponent<PlaceholderCar>(); });
}

Template<VehicleView> ViewLink(const std::string& name) {
    return Template<VehicleView>(name,
                                 [](GameObject* root) { return root->AddComponent<PlaceholderView>(); });
}

// Captures the length by value, so the builder does not depend on this call's parameter still
// existing when it runs.
Template<RoadSegment> Segment(const std::string& name, float length) {
    return Template<RoadSegment>(name, [length](GameObject* root) {
        auto* s = root->AddComponent<RoadSegment>();
        s->Length = length;
        return s;
    });
}

}  // namespace

void CoreContent::ConfigureLevelManager(LevelManager& levels, const GameTuning& tuning) {
    levels.predefFlow = tuning.predefFlow;
    levels.randomFlow = tuning.randomFlow;
    levels._generatorLink = PlaceholderGenerator(tuning.locations);
}

void CoreContent::ConfigureCarManager(CarManager& cars, const GameTuning& tuning) {
    cars._playerCarLink = CarLink("PlayerCar");
    cars._defaultPlayerView = ViewLink("PlayerCarView");
    // Cleared first so that configuring the same manager again replaces the links instead of
    // appending a second set.
    cars.carsLinks.clear();
    // Every car type of the tuning a line-up may name; the base is built by the road.
    for (const CarTuning& car : tuning.cars) {
        // The player's car has its own link, set above, so its record must not also enter the
        // list.
        if (car.type == CarType::Player) continue;
        const std::string name = EnumText(car.type);
        // Each type gets two views whatever its number of paint variants; a type whose text is
        // "CarOne" gets "CarOne_A" and "CarOne_B".
        cars.carsLinks.push_back({car.type, CarLink(name), {ViewLink(name + "_A"), ViewLink(name + "_B")}});
    }
    cars.randomBosses = tuning.randomBosses;
    cars.randomCollectors = tuning.randomCollectors;
    cars.carsHealth = tuning.carsHealth;
    cars.charsHealth = tuning.charsHealth;
    cars.botNames = tuning.botNames;
    cars.botTeamNames = tuning.botTeamNames;
    cars.botBasesNames = tuning.botBasesNames;

    cars.carPushCurve = tuning.motion.carPushCurve;
    cars._offsetConfigs = tuning.motion.playerOffsets;
}

void CoreContent::ConfigurePresetManager(PresetManager& presets, const GameTuning& tuning) {
    presets._locationConfigs = tuning.locations;
    presets.presets = tuning.presets;
    presets.charPresets = tuning.charPresets;
}

Template<TrackGenerator> CoreContent::PlaceholderGenerator(const std::vector<LocationConfig>& locations) {
    int levelCount = 1;
    // Sized by the highest levelIndex, not by the number of locations: indices 0 and 2 give three
    // levels, so index 2 stays valid. An empty list still gives one level.
    for (const LocationConfig& l : locations) levelCount = std::max(levelCount, l.levelIndex + 1);
    return Template<TrackGenerator>("TrackGenerator", [levelCount](GameObject* root) {
        auto* generator = root->AddComponent<TrackGenerator>();
        for (int i = 0; i < levelCount; ++i) {
            // Segment names count from 0 and level names from 1: the first level is "Location1",
            // built from "Road0_" segments.
            const std::string prefix = "Road" + std::to_string(i) + "_";
            TrackLevel level;
            level.name = "Location" + std::to_string(i + 1);
            level.sequences.push_back(
                {"Level", {Segment(prefix + "Straight", 60.f), Segment(prefix + "Bend", 60.f)}, true, ""});
            level.sequences.push_back(
                {"Finish",
                 {Segment(prefix + "FinishLine", 60.f), Segment(prefix + "Runout", 60.f)},
                 true,
                 ""});
            // One-shot: after the base the road goes back to the fight.
            level.sequences.push_back(
                {"EnemyBase",
                 {Segment(prefix + "BaseApproach", 60.f), Segment(prefix + "Base", 120.f)},
                 false,
                 ""});
            level.sequences.push_back({"DecorShop", {Segment(prefix + "Shop", 80.f)}, true, ""});
            generator->Levels.push_back(std::move(level));
        }
        return generator;
    });
}

// Each manager is filled right after its component is added and before the next object is created,
// so the level manager finds the paints and cars already set.
void CoreContent::AddCoreManagers(GameObject* parent, const GameTuning& tuning) {
    parent->CreateChild("PlayerManager")->AddComponent<PlayerManager>();
    ConfigurePresetManager(*parent->CreateChild("PresetManager")->AddComponent<PresetManager>(), tuning);
    ConfigureCarManager(*parent->CreateChild("CarManager")->AddComponent<CarManager>(), tuning);
    ConfigureLevelManager(*parent->CreateChild("LevelManager")->AddComponent<LevelManager>(), tuning);
}

}  // namespace lf

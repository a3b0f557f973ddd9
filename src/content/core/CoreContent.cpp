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

Template<RoadSegment> Segment(const std::string& name, float length) {
    return Template<RoadSegment>(name, [length](GameObject* root) {
        auto* s = root->AddComponent<RoadSegment>();
        s->Length = length;
        return s;
    });
}

// Every encounter type a line-up may name, except the base (the road builds that).
constexpr CarType EncounterTypes[] = {
    CarType::CarOne,       CarType::CarTwo,   CarType::CarThree,     CarType::CarFour,   CarType::CarFive,
    CarType::CarSix,       CarType::JeepOne,  CarType::PoliceCarOne, CarType::VanOne,    CarType::BikeOne,
    CarType::BossTutor,    CarType::BossOne,  CarType::BossTwo,      CarType::BossThree, CarType::BossFour,
    CarType::CollectorOne, CarType::TutorCar, CarType::BoostersCar,
};

}  // namespace

void CoreContent::ConfigureLevelManager(LevelManager& levels, const GameTuning& tuning) {
    levels.predefFlow = tuning.predefFlow;
    levels.randomFlow = tuning.randomFlow;
    levels._generatorLink = PlaceholderGenerator(tuning.locations);
}

void CoreContent::ConfigureCarManager(CarManager& cars, const GameTuning& tuning) {
    cars._playerCarLink = CarLink("PlayerCar");
    cars._defaultPlayerView = ViewLink("PlayerCarView");
    cars.carsLinks.clear();
    for (CarType type : EncounterTypes) {
        const std::string name = EnumText(type);
        cars.carsLinks.push_back({type, CarLink(name), {ViewLink(name + "_A"), ViewLink(name + "_B")}});
    }
    cars.randomBosses = tuning.randomBosses;
    cars.randomCollectors = tuning.randomCollectors;
    cars.carsHealth = tuning.carsHealth;
    cars.charsHealth = tuning.charsHealth;
    cars.botNames = tuning.botNames;
    cars.botTeamNames = tuning.botTeamNames;
    cars.botBasesNames = tuning.botBasesNames;

    // Out fast, back gently: the push lands early and the car drifts back to its lane.
    cars.carPushCurve = AnimationCurve({{0.f, 0.f, 0.f, 4.f}, {0.35f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    const AnimationCurve out = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    const AnimationCurve back = AnimationCurve::EaseInOut(0.f, 1.f, 1.f, 0.f);
    cars._offsetConfigs = {
        {OffsetType::Dodge, 0.6f, 3.5f, out, back, 12.f, 20.f, out, back},
        {OffsetType::Hit, 0.35f, 1.2f, out, back, 6.f, 10.f, out, back},
    };
}

void CoreContent::ConfigurePresetManager(PresetManager& presets, const GameTuning& tuning) {
    presets._locationConfigs = tuning.locations;
    presets.presets = tuning.presets;
    presets.charPresets = tuning.charPresets;
}

Template<TrackGenerator> CoreContent::PlaceholderGenerator(const std::vector<LocationConfig>& locations) {
    int levelCount = 1;
    for (const LocationConfig& l : locations) levelCount = std::max(levelCount, l.levelIndex + 1);
    return Template<TrackGenerator>("TrackGenerator", [levelCount](GameObject* root) {
        auto* generator = root->AddComponent<TrackGenerator>();
        for (int i = 0; i < levelCount; ++i) {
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

void CoreContent::AddCoreManagers(GameObject* parent, const GameTuning& tuning) {
    parent->CreateChild("PlayerManager")->AddComponent<PlayerManager>();
    ConfigurePresetManager(*parent->CreateChild("PresetManager")->AddComponent<PresetManager>(), tuning);
    ConfigureCarManager(*parent->CreateChild("CarManager")->AddComponent<CarManager>(), tuning);
    ConfigureLevelManager(*parent->CreateChild("LevelManager")->AddComponent<LevelManager>(), tuning);
}

}  // namespace lf

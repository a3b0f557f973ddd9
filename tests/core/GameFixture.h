/*
 * Gives a test a scene with the services the game code expects, and builds managers with small
 * hand-made data on request. SetUp puts the shared services in place. A test then calls Presets,
 * Player, Levels and Cars as needed; each creates its manager on the first call and returns the
 * same one later. The SDK and the prefs are reached through statics, so they have to be in place
 * before a manager is added.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GameServices.h"
#include "SceneFixture.h"
#include "TempDir.h"
#include "core/FakeSdk.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "platform/core/Template.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/road/LaneRunner.h"
#include "platform/road/RoadSegment.h"
#include "platform/road/TrackGenerator.h"
#include "platform/tween/TweenService.h"
#include "road/PresetManager.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleView.h"

namespace lf {

// A body with plain hit points.
class TestView : public VehicleView {
public:
    // Both are 0 until OnCarCreated runs, so a view that was not set up yet counts as destroyed.
    // Tests write to current directly to wreck a car.
    float full = 0.f, current = 0.f;
    bool created = false;
    void OnCarCreated(const CarHealth& config) override {
        full = current = static_cast<float>(config.maxHp);
        created = true;
    }
    bool IsCarDestroyed() const override { return current <= 0.f; }
    float FullCarHp() const override { return full; }
    float CurrentCarHP() const override { return current; }
};

// A fresh scene, a scripted SDK, an empty prefs store in a temp folder, a screen manager with the
// main screen, and a fake of the unlock store.
class GameFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        TweenService::Install(*scene);
        // Has to come before a manager is added, so that the manager reads its remote text from
        // this fake.
        PublisherSdk::Set(&sdk);
        PrefsStore::Instance().Open(prefsDir.Path());
        // The store is one object for the whole process, so whatever an earlier test left behind
        // is cleared before a manager can load it.
        PrefsStore::Instance().DeleteAll();
        unlocks = AddManager<FakeUnlocksManager>("UnlocksManager");
        screens = std::make_unique<TestScreens>(*scene);
    }
    void TearDown() override {
        // The scene goes first. DeleteAll then also wipes a value that was saved while the scene
        // was being torn down.
        SceneFixture::TearDown();
        screens.reset();
        PrefsStore::Instance().DeleteAll();
    }

    // Call this before the level manager is made. It copies its settings when it comes up and does
    // not see a later change.
    void SetRemote(const std::string& json) { sdk.remote = json; }
    static PrefsStore& Prefs() { return PrefsStore::Instance(); }

    template <class T>
    T* AddManager(const char* name) {
        // Makes a new object on each call and remembers nothing, unlike Player, Levels, Presets
        // and Cars. A second call with the same type gives a second manager.
        GameObject* go = scene->CreateObject(name);
        return go->AddComponent<T>();
    }

    PlayerManager* Player() {
        if (!player) player = AddManager<PlayerManager>("PlayerManager");
        return player;
    }
    LevelManager* Levels() {
        if (!levels) levels = AddManager<LevelManager>("LevelManager");
        return levels;
    }
    PresetManager* Presets() {
        if (!presets) {
            presets = AddManager<PresetManager>("PresetManager");
            for (int i = 1; i <= 5; ++i) {
                LocationConfig c;
                c.type = static_cast<LocationType>(i);
                c.levelIndex = 0;
                // With i from 1 to 5 this gives 150 to 154, so the boss types have to keep
                // consecutive numbers in CarType.
                c.locationBoss = static_cast<CarType>(149 + i);  // BossOne...
                c.locationBossName = "Boss" + std::to_string(i);
                presets->_locationConfigs.push_back(c);
            }
        }
        return presets;
    }

    static Template<VehicleView> ViewLink(const std::string& name) {
        // The function adds a new TestView to whatever root it is given, so cars made from one
        // link don't share hit points.
        return Template<VehicleView>(name, [](GameObject* root) { return root->AddComponent<TestView>(); });
    }
    static Template<CarBase> CarLink(const std::string& name) {
        return Template<CarBase>(name, [](GameObject* root) { return root->AddComponent<CarBase>(); });
    }
    static Template<RoadSegment> Piece(const std::string& name) {
        return Template<RoadSegment>(name, [](GameObject* root) {
            auto* s = root->AddComponent<RoadSegment>();
            // Short pieces keep a fresh road short: ten of them reach 200, the limit NextRoadTest
            // sets for a road that was just built.
            s->Length = 20.f;
            return s;
        });
    }
    // One level with the four sequences the game jumps between.
    static Template<TrackGenerator> GeneratorLink() {
        return Template<TrackGenerator>("Generator", [](GameObject* root) {
            auto* g = root->AddComponent<TrackGenerator>();
            TrackLevel level;
            level.name = "Location";
            // The names matter, because a sequence is looked up by its name, as with
            // FindSequence("Finish"). Each one holds a single piece, such as FinishPiece.
            for (const char* n : {"Level", "Finish", "EnemyBase", "DecorShop"})
                level.sequences.push_back(SegmentSequence{n, {Piece(std::string(n) + "Piece")}, true, ""});
            g->Levels.push_back(level);
            return g;
        });
    }

    // A roster whose every encounter type has a body with 100 hit points.
    CarManager* Cars() {
        if (cars) return cars;
        cars = AddManager<CarManager>("CarManager");
        cars->_playerCarLink = CarLink("Player");
        cars->_defaultPlayerView = ViewLink("PlayerView");
        // A type that is not listed, such as VanOne, has no body here. Tests can put it in a
        // line-up, but not on the road.
        for (CarType t : {CarType::CarOne, CarType::CarTwo, CarType::PoliceCarOne, CarType::BikeOne,
                          CarType::CollectorOne, CarType::BossOne, CarType::BossTwo, CarType::BoostersCar,
                          CarType::TutorCar}) {
            cars->carsLinks.push_back({t,
                                       CarLink(EnumText(t)),
                                       {ViewLink(EnumText(t) + "ViewA"), ViewLink(EnumText(t) + "ViewB")}});
            CarHealth h;
            h.type = t;
            h.maxHp = 100;
            cars->carsHealth.push_back(h);
        }
        CarHealth p;
        p.type = CarType::Player;
        p.maxHp = 300;
        cars->carsHealth.push_back(p);
        // BossOne and BossTwo are also the bosses of the first two locations, which the boss level
        // tests depend on. The single collector below makes the random collector a certain one.
        cars->randomBosses = {CarType::BossOne, CarType::BossTwo};
        cars->randomCollectors = {CarType::CollectorOne};
        cars->botNames = {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay"};
        cars->botTeamNames = {"Wolves", "Crows"};
        cars->botBasesNames = {"Fort"};
        return cars;
    }

    TempDir prefsDir{"gamecore_test"};
    FakeSdk sdk;
    // These point to components that live in the scene and are not owned here. For the managers
    // below, null means not made yet, which is what the functions above test.
    FakeUnlocksManager* unlocks = nullptr;
    std::unique_ptr<TestScreens> screens;
    PlayerManager* player = nullptr;
    LevelManager* levels = nullptr;
    PresetManager* presets = nullptr;
    CarManager* cars = nullptr;
};

}  // namespace lf

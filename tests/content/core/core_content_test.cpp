/*
 * Exercises the core content together: loads the shipped tuning, builds the managers into a scene,
 * plays the first level to its finish and prints level plans. The fixture gives each test a scene
 * with tweens, a ScriptedSdk and an emptied prefs store in a temporary folder; the plan tests lean
 * on that empty store, since they expect a fresh player's line-ups. RunLevelPlan writes one line
 * of text per level and returns 0, or 2 when it refuses, and the tests read those lines back. A
 * plan must also leave the stored values, the installed SDK and the active scene as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "GameServices.h"
#include "SceneFixture.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "content/AssetPaths.h"
#include "content/LevelPlanner.h"
#include "content/core/CoreContent.h"
#include "content/garage/GarageContent.h"
#include "content/core/GameTuning.h"
#include "platform/render/Material.h"
#include "road/PresetManager.h"
#include "content/core/PlaceholderView.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "platform/app/CommandLine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/ScriptedSdk.h"
#include "platform/tween/TweenService.h"
#include "platform/road/TrackGenerator.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleView.h"

namespace lf {
namespace {

class CoreContentTest : public SceneFixture {
protected:
    // The scene has to exist before the tween service is installed in it. The store is opened on
    // the test's own folder before DeleteAll, so the wipe lands there and nowhere else.
    void SetUp() override {
        SceneFixture::SetUp();
        TweenService::Install(*scene);
        PublisherSdk::Set(&sdk);
        PrefsStore::Instance().Open(prefsDir.Path());
        PrefsStore::Instance().DeleteAll();
    }
    // The scene goes first, so anything its objects store while they are torn down is wiped as
    // well.
    void TearDown() override {
        SceneFixture::TearDown();
        PrefsStore::Instance().DeleteAll();
    }
    // Runs a plan and returns its text. EXPECT rather than ASSERT, because ASSERT can only be used
    // in a function that returns void; after a failed run the caller still gets whatever was
    // written.
    static std::string Plan(int first, int last, uint32_t seed) {
        std::ostringstream out;
        EXPECT_EQ(RunLevelPlan(first, last, seed, out), 0);
        return out.str();
    }
    TempDir prefsDir{"content_core_test"};
    // Installed by address, so it has to live as long as the test that uses it.
    ScriptedSdk sdk;
};

TEST_F(CoreContentTest, AssetsAreFoundAndComplete) {
    EXPECT_TRUE(std::filesystem::is_directory(AssetPaths::Root() / "tuning"));
    LogCapture log;
    // Loads anew instead of using the shared tuning, so that whatever the loader logs falls inside
    // the capture.
    const GameTuning t = GameTuning::Load();
    EXPECT_TRUE(t.complete);
    // The message is only built when the check fails, which is when there is a first line to show;
    // front() is never reached on an empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    ASSERT_FALSE(t.predefFlow.empty());
    EXPECT_LE(t.predefFlow.size(), 8u);  // at most the first world
    ASSERT_EQ(t.predefFlow[0].enemies.size(), 1u);
    EXPECT_EQ(t.predefFlow[0].enemies[0].type, CarType::TutorCar);
    EXPECT_GE(t.randomFlow.size(), 12u);

    // Every type a line-up can bring (fixed, random, boss, bonus, booster car) has its tuning.
    std::set<CarType> inPlay{CarType::Player, CarType::BoostersCar, CarType::PoliceCarOne};
    for (const auto* list : {&t.predefFlow, &t.randomFlow})
        for (const LevelFlow& f : *list)
            for (const LevelEnemiesSetup& e : f.enemies) inPlay.insert(e.type);
    for (CarType b : t.randomBosses) inPlay.insert(b);
    for (CarType c : t.randomCollectors) inPlay.insert(c);
    for (const LocationConfig& l : t.locations) inPlay.insert(l.locationBoss);
    for (CarType type : inPlay) {
        const bool found = std::any_of(t.carsHealth.begin(), t.carsHealth.end(),
                                       [type](const CarHealth& h) { return h.type == type; });
        EXPECT_TRUE(found) << EnumText(type);
    }
    for (const CarHealth& h : t.carsHealth) EXPECT_GT(h.maxHp, 0) << EnumText(h.type);

    // One level draws at most one name per encounter.
    size_t longest = 0;
    // The + 1 is for an encounter on top of the listed enemies, as when the booster car opens a
    // level: a flow of four enemies can need five names.
    for (const LevelFlow& f : t.randomFlow) longest = std::max(longest, f.enemies.size() + 1);
    EXPECT_GE(t.botNames.size(), longest);
    // A set drops repeats, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(t.botNames.begin(), t.botNames.end()).size(), t.botNames.size());
    EXPECT_FALSE(t.botTeamNames.empty());
    EXPECT_FALSE(t.botBasesNames.empty());
    EXPECT_FALSE(t.charsHealth.empty());
}

TEST_F(CoreContentTest, FiveLocationsEachWithTheirOwnLook) {
    const GameTuning& t = GameTuning::Get();
    ASSERT_EQ(t.locations.size(), 5u);
    // Each set collects one property over all locations. Five entries from five locations mean
    // that no two share it; a copied road or clip would leave four.
    std::set<int> types, roads;
    std::set<std::string> names, clips;
    for (const LocationConfig& l : t.locations) {
        types.insert(static_cast<int>(l.type));
        roads.insert(l.levelIndex);
        names.insert(l.locationBossName);
        clips.insert(l.locationClip);
        EXPECT_FALSE(l.roadsideProps.empty());
        EXPECT_NE(l.locationBoss, CarType::None);
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(roads.size(), 5u);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(clips.size(), 5u);
    EXPECT_NE(t.locations[0].floorColor, t.locations[3].floorColor);
    EXPECT_FALSE(t.presets.empty());
    EXPECT_FALSE(t.charPresets.empty());
}

TEST_F(CoreContentTest, ColourText) {
    // Six digits leave alpha at 1, and 80 in hex is 128, hence 128 / 255. Eight digits carry their
    // own alpha, so all zeros is fully transparent.
    EXPECT_EQ(GameTuning::ParseColor("#FF0080"), glm::vec4(1.f, 0.f, 128.f / 255.f, 1.f));
    EXPECT_EQ(GameTuning::ParseColor("#00000000"), glm::vec4(0.f));
    // In turn: empty, no hash sign, four digits, letters outside hex, seven digits. Only six or
    // eight digits after the sign are accepted above.
    for (const char* bad : {"", "FF0080", "#FF00", "#GG0000", "#FF00800"})
        EXPECT_FALSE(GameTuning::ParseColor(bad).has_value()) << bad;
}

TEST_F(CoreContentTest, AssetsFolderFromTheEnvironment) {
    const TempDir dir("assets_env");
    ScopedEnv env("LF_ASSETS", dir.Path().c_str());
    EXPECT_EQ(AssetPaths::Root(), dir.Path());
    // This folder was never created, so Root must turn it down, log that and answer with another
    // folder.
    env.Set((dir / "missing").c_str());
    LogCapture log;
    EXPECT_NE(AssetPaths::Root(), dir / "missing");
    EXPECT_TRUE(log.Contains("LF_ASSETS is not a folder"));
}

TEST_F(CoreContentTest, TheBuiltSceneGeneratesAPlayableFirstLevel) {
    // The managers are added before their Instance() is asked for, as the pointers are used from
    // here on.
    CoreContent::AddCoreManagers(scene->Root(), GameTuning::Get());
    GarageContent::AddUnlocksManager(scene->Root());
    LevelManager* levels = LevelManager::Instance();
    CarManager* cars = CarManager::Instance();
    // The first car appears some frames after the managers are added. Waiting up to ten steps
    // leaves the exact frame open, and the ASSERT below stops the test if none came.
    for (int i = 0; i < 10 && !levels->IsCarSpawned; ++i) Step();
    ASSERT_TRUE(levels->IsCarSpawned);
    EXPECT_EQ(levels->CurrentLevelConfig()->flow.enemies[0].type, CarType::TutorCar);
    ASSERT_NE(cars->CurrentCarEnemy(), nullptr);
    // The enemy already exists at this point but stays hidden until the level is started and one
    // more step has run.
    EXPECT_FALSE(cars->CurrentCarEnemy()->MainCarView()->GetGameObject()->ActiveSelf());
    levels->LevelStart();
    Step();
    EXPECT_TRUE(cars->CurrentCarEnemy()->MainCarView()->GetGameObject()->ActiveSelf());
    // The cast relies on the scene building its enemies with PlaceholderView. A million points of
    // damage are meant to be far beyond the car's health.
    static_cast<PlaceholderView*>(cars->CurrentCarEnemy()->MainCarView())->Damage(1e6f);
    // The tutorial car is the level's only enemy, so with it gone this check completes the level
    // and sends the road on to its Finish sequence.
    levels->CheckCurrentEnemyCar(false);
    EXPECT_TRUE(levels->CurrentLevelConfig()->IsLevelComplete);
    TrackGenerator* road = levels->CurrentGenerator();
    EXPECT_EQ(road->CurrentSequenceIndex(), road->FindSequence("Finish"));
}

TEST_F(CoreContentTest, TheLocationLookReachesTheMaterials) {
    // Set before the managers are added, because the look is expected on the materials after a
    // single step.
    PresetManager::SetCurrentLocationType(LocationType::Location3);
    CoreContent::AddCoreManagers(scene->Root(), GameTuning::Get());
    Step();
    const PresetManager* presets = PresetManager::Instance();
    // The list counts from 0, so index 2 is Location3.
    const LocationConfig& highway = GameTuning::Get().locations[2];
    EXPECT_EQ(presets->sandMat->GetColor("_Color"), highway.floorColor);
    EXPECT_EQ(presets->sandMat->GetColor("_HColor"), highway.floorColorHighlight);
    EXPECT_EQ(presets->sandMat->GetColor("_SColor"), highway.floorColorShadow);
    EXPECT_EQ(presets->fxDustMat->GetColor("_Color"), highway.dustColor);
    ASSERT_EQ(presets->BotColorVariants().size(), GameTuning::Get().presets.size());
    // The bot materials are expected in the order of the presets; the first pair stands for the
    // others.
    EXPECT_EQ(presets->BotColorVariants()[0]->GetColor("_Color"), GameTuning::Get().presets[0].botColor);
}

TEST_F(CoreContentTest, PlanFollowsTheRulesForAFreshPlayer) {
    const std::string plan = Plan(1, 17, 7);
    std::vector<std::string> lines;
    std::istringstream in(plan);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Index i holds level i + 1. The slot runs from 0 to 15 and then starts again: level 9 has
    // slot 8, level 17 has slot 0. In the checks below, rfind(text, 0) looks at position 0 only,
    // which makes it a starts-with test. A comma at the end of the expected text means more
    // encounters follow; they depend on the seed and are left open.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "1 slot=0 world=1 worldLevel=0 type=Level location=Location1 encounters=TutorCar");
    // The level after the tutorial opens with the booster car.
    EXPECT_EQ(lines[1].rfind(
                  "2 slot=1 world=1 worldLevel=1 type=Level location=Location1 encounters=BoostersCar,", 0),
              0u)
        << lines[1];
    // Level 9: new location, booster car, not a boss nor a bonus.
    EXPECT_EQ(lines[8].rfind(
                  "9 slot=8 world=2 worldLevel=8 type=Level location=Location2 encounters=BoostersCar,", 0),
              0u)
        << lines[8];
    EXPECT_NE(lines[11].find("type=BonusLevel"), std::string::npos) << lines[11];
    // Level 12 is the bonus level: two police cars and then the collector, with no booster car in
    // front.
    EXPECT_NE(lines[11].find("encounters=PoliceCarOne,PoliceCarOne,CollectorOne"), std::string::npos);
    EXPECT_NE(lines[15].find("type=BossLevel location=Location2 encounters=BossTwo"), std::string::npos)
        << lines[15];
    EXPECT_NE(lines[16].find(
                  "17 slot=0 world=3 worldLevel=1 type=Level location=Location3 encounters=BoostersCar,"),
              std::string::npos)
        << lines[16];
}

TEST_F(CoreContentTest, PlanIsStableAndTouchesNoStoredProgress) {
    // Progress that a plan could wrongly pick up or overwrite; both values must read the same at
    // the end.
    PrefsStore::Instance().SetInt("CURRENT_PLAYER_LEVEL", 23);
    PrefsStore::Instance().SetInt("coinsAmount", 500);
    const std::string a = Plan(1, 40, 99);
    EXPECT_EQ(Plan(1, 40, 99), a);
    // Shows that the seed really steers the draw; without this, a plan that ignored it would pass
    // the check above.
    EXPECT_NE(Plan(1, 40, 100), a);
    // A sub-range is the same lines as in the full run.
    const std::string part = Plan(30, 33, 99);
    // Levels 30 to 33 come out alike whether the run starts at 1 or at 30, so a level's draw must
    // not depend on how many levels were planned before it.
    EXPECT_NE(a.find(part), std::string::npos);
    EXPECT_EQ(PrefsStore::Instance().GetInt("CURRENT_PLAYER_LEVEL"), 23);
    EXPECT_EQ(PrefsStore::Instance().GetInt("coinsAmount"), 500);
    // A plan passes through several locations, yet none of them may end up in the store.
    EXPECT_FALSE(PrefsStore::Instance().HasKey("LOCATION_TYPE"));
    EXPECT_EQ(Scene::Active(), scene.get());
}

TEST_F(CoreContentTest, PlanLevelsUsesTheGamesRemoteConfig) {
    const TempDir data("plan_data");
    AppOptions o;
    // Level 13 is number 12 counted from 0, and so place 4 within the second world of eight; the
    // LevelBoss of 4 used below therefore lands on this very level.
    o.planFirst = o.planLast = 13;  // slot 4: an ordinary level unless the boss moves there
    o.dataDir = data.Path().string();
    // Captures o by reference, so each call sees the options as they stand then, including the
    // changes to remoteConfig made between the calls.
    const auto plan = [&] {
        std::ostringstream out;
        EXPECT_EQ(RunLevelPlan(o, out), 0);
        return out.str();
    };
    const auto write = [](const std::filesystem::path& p, const char* text) { std::ofstream(p) << text; };
    EXPECT_NE(plan().find("type=Level "), std::string::npos) << plan();

    write(data / "remote.json", R"({"LevelBoss":4})");
    o.remoteConfig = (data / "remote.json").string();
    EXPECT_NE(plan().find("type=BossLevel "), std::string::npos) << plan();

    // Without --remote-config the game reads the data folder's copy.
    o.remoteConfig.clear();
    write(data / "remote_config.json", R"({"LevelBoss":4})");
    EXPECT_NE(plan().find("type=BossLevel "), std::string::npos) << plan();
    // After all these runs the test's own SDK must still be the installed one.
    EXPECT_EQ(PublisherSdk::Installed(), &sdk);
}

TEST_F(CoreContentTest, PlanRefusesWhenTheGameIsRunning) {
    std::ostringstream out;
    // A first level above the last is refused with 2 rather than treated as an empty range.
    EXPECT_EQ(RunLevelPlan(5, 2, 1, out), 2);
    // A PlayerManager in the scene is what marks the game as running; the same kind of range that
    // works elsewhere is now refused.
    scene->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    EXPECT_EQ(RunLevelPlan(1, 2, 1, out), 2);
    // Both refusals share this stream, so neither may have written a partial plan.
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace lf

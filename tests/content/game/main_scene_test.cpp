#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MainSceneFixture.h"
#include "content/game/BattleHud.h"
#include "crews/CarViewEnemy.h"
#include "crews/CarViewPlayer.h"
#include "crews/ShootCarPartListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/road/TrackGenerator.h"
#include "vehicles/CarEnemy.h"
#include "vehicles/CarPlayer.h"

namespace lf {
namespace {

class MainSceneTest : public MainSceneFixture {};

TEST_F(MainSceneTest, BuildsTheFirstLevelWithRealCarsAndRoad) {
    ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
    CarManager* cars = CarManager::Instance();
    auto* player = dynamic_cast<CarPlayer*>(cars->CurrentCarPlayer());
    ASSERT_NE(player, nullptr);
    auto* playerView = dynamic_cast<CarViewPlayer*>(player->MainCarView());
    ASSERT_NE(playerView, nullptr);
    EXPECT_FALSE(playerView->CurrentGuns().empty());

    auto* enemy = dynamic_cast<CarEnemy*>(cars->CurrentCarEnemy());
    ASSERT_NE(enemy, nullptr);
    auto* view = dynamic_cast<CarViewEnemy*>(enemy->MainCarView());
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->CurrentParts().empty());
    for (const CarParts& p : view->CurrentParts()) {
        ASSERT_NE(p.partShootListener, nullptr);
        ASSERT_NE(p.drop, nullptr);
        const Collider* c = p.partShootListener->GetGameObject()->GetComponent<Collider>();
        ASSERT_NE(c, nullptr) << p.partShootListener->GetGameObject()->Name();
        EXPECT_EQ(p.partShootListener->GetGameObject()->Layer(), LayerMask::CarParts);
    }
    for (const CarParts& p : playerView->CurrentParts())
        EXPECT_EQ(p.partShootListener->GetGameObject()->Layer(), LayerMask::CarPartsPlayer);
    EXPECT_FALSE(view->GeneratedChars().empty());  // at least the driver

    const TrackGenerator* road = LevelManager::Instance()->CurrentGenerator();
    ASSERT_NE(road, nullptr);
    for (const char* name : {"Level", "Finish", "EnemyBase", "DecorShop"})
        EXPECT_GE(road->FindSequence(name), 0) << name;
    EXPECT_GE(road->SegmentCount(), 1u);
}

TEST_F(MainSceneTest, ATapStartsTheLevelAndShowsTheBattleHud) {
    ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
    auto* hud = dynamic_cast<BattleHud*>(GUIScreenManager::Instance()->CurrentScreen());
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->menuFace->ActiveInHierarchy());
    Tap({270.f, 300.f});
    EXPECT_TRUE(LevelManager::Instance()->IsLevelStarted);
    EXPECT_TRUE(hud->battleFace->ActiveInHierarchy());
    EXPECT_FALSE(hud->menuFace->ActiveInHierarchy());
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

class AutoplayTest : public MainSceneFixture {};

// The tutorial level through the bot's touches alone: tap, aim, fire, dodge, finish line.
TEST_F(AutoplayTest, TheBotWinsTheTutorialLevelWithinAFrameBudget) {
    AutoplayBot::Options options;
    options.levels = 1;
    options.seed = 3;
    AutoplayBot bot(gestures, options);
    const int budget = 60 * 60;  // one simulated minute
    int frames = 0;
    for (; frames < budget && !bot.Done(); ++frames) {
        Frame();
        bot.Step();
    }
    ASSERT_TRUE(bot.Done()) << "no result after " << frames << " frames";
    const AutoplayReport& report = bot.Report();
    ASSERT_EQ(report.levels.size(), 1u);
    const AutoplayReport::Level& level = report.levels[0];
    EXPECT_EQ(level.number, 1);
    EXPECT_EQ(level.result, "won");
    EXPECT_EQ(level.encountersDone, level.encounters);
    EXPECT_GT(level.healthLeft, 0.f);
    EXPECT_GT(level.frames, 0);
    EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::Congrat);
}

TEST_F(AutoplayTest, ReportJsonCarriesEveryPromisedField) {
    AutoplayReport report;
    AutoplayReport::Level won;
    won.number = 3;
    won.flowType = "Level";
    won.encounters = 2;
    won.encounterTypes = {"CarOne", "CarTwo"};
    won.encountersDone = 2;
    won.result = "won";
    won.healthLeft = 0.5f;
    won.dodges = 4;
    won.counters = 1;
    won.enemyAttacks = 6;
    won.coins = 12;
    won.simSeconds = 31.25;
    won.frames = 1875;
    AutoplayReport::Level lost = won;
    lost.result = "lost";
    lost.healthLeft = 0.f;
    report.levels = {won, lost};
    report.totalFrames = 3750;
    report.wallSeconds = 2.0;

    const nlohmann::json j = nlohmann::json::parse(report.ToJson());
    ASSERT_EQ(j["levels"].size(), 2u);
    for (const char* key : {"level", "flowType", "encounters", "result", "healthLeft", "dodges", "counters",
                            "enemyAttacks", "coins", "simSeconds", "frames"})
        EXPECT_TRUE(j["levels"][0].contains(key)) << key;
    EXPECT_EQ(j["levels"][0]["level"], 3);
    EXPECT_EQ(j["levels"][1]["result"], "lost");
    EXPECT_DOUBLE_EQ(j["levels"][0]["simSeconds"].get<double>(), 31.25);
    EXPECT_EQ(j["total"]["won"], 1);
    EXPECT_EQ(j["total"]["lost"], 1);
    EXPECT_EQ(j["total"]["frames"], 3750);
    EXPECT_EQ(j["total"]["framesPerWallSecond"], 1875);
    EXPECT_DOUBLE_EQ(j["total"]["wallSeconds"].get<double>(), 2.0);
}

}  // namespace
}  // namespace lf

/*
 * Checks how a level is picked, shown, played and left behind. LevelManagerTest sets the player's
 * level and asks LevelManager for slots, line-ups, progress bars and shop rules. LevelRunTest adds
 * a road and cars, steps until the cars are there, starts the level and wrecks the enemies one
 * after another, and NextRoadTest looks at the road that follows. Remote text has to be set before
 * SetUpManagers, because the level manager copies it when it comes up. The player's level is
 * shared through PlayerManager's static functions.
 */
#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "core/LevelManager.h"
#include "core/LevelWin.h"
#include "core/PlayerManager.h"
#include "vehicles/CameraController.h"
#include "vehicles/CursorManager.h"

namespace lf {
namespace {

LevelFlow Flow(LevelType type, std::vector<LevelEnemiesSetup> enemies) {
    return LevelFlow{type, std::move(enemies)};
}

class LevelManagerTest : public GameFixture {
protected:
    // Only its presence matters here: the shop stop itself builds it.
    static Template<DecorShop> ShopLink() {
        return Template<DecorShop>("DecorShop", [](GameObject*) -> DecorShop* { return nullptr; });
    }
    // Remote text has to be set before this call. A predefCount of 2 means that levels 1 and 2
    // come from the fixed list, and that from level 3 on the slot rules and the random pool
    // decide.
    void SetUpManagers(int predefCount) {
        Presets();
        Player();
        Cars();
        Levels();
        // TutorCar stands in none of the pool's lines below, so meeting it proves that a line-up
        // came from the fixed list.
        for (int i = 0; i < predefCount; ++i)
            levels->predefFlow.push_back(
                Flow(i == 0 ? LevelType::Level : LevelType::Level, {{CarType::TutorCar, 1}}));
        levels->randomFlow = {Flow(LevelType::Level, {{CarType::CarOne, 1}, {CarType::CarTwo, 1}}),
                              Flow(LevelType::Level, {{CarType::BikeOne, 3}}),
                              Flow(LevelType::Level, {{CarType::CarTwo, 1}})};
    }
};

// The slot is (level - 1) modulo 8: level 12 gives 11 mod 8 = 3 and level 17 gives 16 mod 8 = 0.
// Level 9 is the exception, with slot 8 where the rule would give 0.
TEST_F(LevelManagerTest, LevelSlots) {
    for (auto [level, slot] : {std::pair{1, 0},
                               {2, 1},
                               {8, 7},
                               {9, 8},
                               {10, 1},
                               {12, 3},
                               {15, 6},
                               {16, 7},
                               {17, 0},
                               {24, 7},
                               {25, 0}})
        EXPECT_EQ(LevelManager::LevelSlot(level), slot) << level;
}

// Slot 3 is the bonus level and slot 7 the boss level, so levels 4 and 12 are bonus levels and 8
// and 16 boss levels. Level 1 is still answered by the fixed list.
TEST_F(LevelManagerTest, CadenceBeyondTheFixedList) {
    SetUpManagers(2);
    struct Case {
        int level;
        LevelType type;
    } cases[] = {{1, LevelType::Level},       {4, LevelType::BonusLevel}, {8, LevelType::BossLevel},
                 {9, LevelType::Level},  // slot 8: neither boss nor bonus
                 {12, LevelType::BonusLevel}, {16, LevelType::BossLevel}, {17, LevelType::Level}};
    for (const Case& c : cases) {
        PlayerManager::SetPlayerLevel(c.level);
        const LevelFlow flow = levels->GetFlowForCurrentLevel();
        EXPECT_EQ(flow.type, c.type) << c.level;
        // The bonus line-up doesn't come from the pool: two police cars, then a collector. The
        // roster has just one random collector, so the last car is certain.
        if (c.type == LevelType::BonusLevel) {
            ASSERT_EQ(flow.enemies.size(), 3u);
            EXPECT_EQ(flow.enemies[0].type, CarType::PoliceCarOne);
            EXPECT_EQ(flow.enemies[1].type, CarType::PoliceCarOne);
            EXPECT_EQ(flow.enemies[2].type, CarType::CollectorOne);
        }
        if (c.type == LevelType::BossLevel) {
            ASSERT_EQ(flow.enemies.size(), 1u);
            // Location1's boss is one of the random bosses, so it is the one met.
            EXPECT_EQ(flow.enemies[0].type, CarType::BossOne);
        }
    }
}

TEST_F(LevelManagerTest, FixedListWinsWhileItLasts) {
    SetUpManagers(8);
    // Level 4 is in slot 3 and would be a bonus level that opens with a police car, but its place
    // in the fixed list comes first. Level 9 is the first level past the eight fixed ones.
    PlayerManager::SetPlayerLevel(4);
    EXPECT_EQ(levels->GetFlowForCurrentLevel().enemies[0].type, CarType::TutorCar);
    PlayerManager::SetPlayerLevel(9);
    EXPECT_NE(levels->GetFlowForCurrentLevel().enemies[0].type, CarType::TutorCar);
}

TEST_F(LevelManagerTest, RemoteLinesReplaceTheSceneLists) {
    SetRemote(R"({"RandomFlow":"[{\"type\":1,\"enemies\":[{\"type\":50,\"count\":1}]}]","LevelBoss":4})");
    // This fills the pool after the manager was made, and the remote line is still the one used
    // below. So remote lines win over the scene's lists whenever a flow is asked for.
    SetUpManagers(0);
    PlayerManager::SetPlayerLevel(3);
    EXPECT_EQ(levels->GetFlowForCurrentLevel().enemies[0].type, CarType::VanOne);
    // LevelBoss names a slot and not a level: 4 makes level 5 the boss level.
    PlayerManager::SetPlayerLevel(5);
    EXPECT_EQ(levels->GetFlowForCurrentLevel().type, LevelType::BossLevel);
    // Copied when the manager came up: a later remote change waits for a relaunch.
    SetRemote(R"({"LevelBoss":6})");
    // With the new value slot 4 would be an ordinary level, so a boss here shows that the copied
    // value is still in use.
    EXPECT_EQ(levels->GetFlowForCurrentLevel().type, LevelType::BossLevel);
}

TEST_F(LevelManagerTest, BoosterLevelRulesOnTheTutorial) {
    SetRemote(R"({"LevelBoosterCars":"[0,5]"})");
    SetUpManagers(0);
    // The argument is a slot, but the answer also depends on the stored level. With cleared prefs
    // the player is still on level 1, where the answers for slots 0 and 1 run against the list.
    // From level 2 on they follow it, so both swap below.
    EXPECT_TRUE(levels->IsBoosterLevel(1));   // not listed, but the level after the tutorial
    EXPECT_FALSE(levels->IsBoosterLevel(0));  // listed, but never on the tutorial
    EXPECT_TRUE(levels->IsBoosterLevel(5));
    PlayerManager::SetPlayerLevel(2);
    EXPECT_FALSE(levels->IsBoosterLevel(1));
    EXPECT_TRUE(levels->IsBoosterLevel(0));
}

TEST_F(LevelManagerTest, EmptyRemoteBoosterListMeansTheBuiltInOne) {
    // An empty list and an empty text both count as no value given. Sending [] therefore can't
    // switch these stops off.
    SetRemote(R"({"LevelBoosterCars":"[]","LevelDecorShop":""})");
    SetUpManagers(0);
    EXPECT_EQ(levels->BoosterCarLevels(), (std::vector<int>{0, 5}));
    EXPECT_EQ(levels->DecorShopLevels(), (std::vector<int>{1, 5}));
}

// A restart goes back to the last restart level: 12 falls to 9, and 23 to 22. Level 1 is the one
// case that moves up, to 2, so the tutorial isn't played again. Level 9 still falls to 6, and 9
// serves as a restart level from 10 on.
TEST_F(LevelManagerTest, LevelAfterRestart) {
    SetUpManagers(0);
    for (auto [level, want] : {std::pair{1, 2},
                               {2, 2},
                               {5, 2},
                               {6, 6},
                               {7, 6},
                               {9, 6},
                               {10, 9},
                               {12, 9},
                               {14, 14},
                               {15, 14},
                               {17, 17},
                               {22, 22},
                               {23, 22}}) {
        PlayerManager::SetPlayerLevel(level);
        EXPECT_EQ(levels->LevelAfterRestart(), want) << level;
    }
}

// The world for display changes every eight levels: 9 to 16 show 2, and 17 shows 3. The plain
// world is still 1 at level 16 and becomes 2 at 17. The plain level within the world is the slot.
// Its display form is the same up to level 9 and one more after that, so level 10 gives 1 + 1 = 2
// and level 17 gives 0 + 1 = 1.
TEST_F(LevelManagerTest, WorldNumbers) {
    SetUpManagers(0);
    struct Case {
        int level, world, worldUi, worldLevel, worldLevelUi;
    } cases[] = {{1, 1, 1, 0, 0},  {2, 1, 1, 1, 1},  {8, 1, 1, 7, 7}, {9, 1, 2, 8, 8},
                 {10, 1, 2, 1, 2}, {16, 1, 2, 7, 8}, {17, 2, 3, 0, 1}};
    for (const Case& c : cases) {
        PlayerManager::SetPlayerLevel(c.level);
        EXPECT_EQ(levels->GetCurrentWorld(false), c.world) << c.level;
        EXPECT_EQ(levels->GetCurrentWorld(true), c.worldUi) << c.level;
        EXPECT_EQ(levels->GetCurrentWorldLevel(false), c.worldLevel) << c.level;
        EXPECT_EQ(levels->GetCurrentWorldLevel(true), c.worldLevelUi) << c.level;
    }
}

TEST_F(LevelManagerTest, ProgressBarBeforeLevelNine) {
    SetUpManagers(2);  // levels 1 and 2 fixed (type Level)
    PlayerManager::SetPlayerLevel(3);
    const auto during = levels->GetUiFlowProgress(false);
    ASSERT_EQ(during.size(), 8u);
    // The entries are slots 0 to 7. Slots 0 and 1 take their type from the fixed list, which is
    // why slot 0 shows an ordinary level here although it is a built-in booster slot. Slots 3, 5
    // and 7 are the bonus, booster and boss stops.
    const LevelType want[8] = {LevelType::Level,      LevelType::Level,    LevelType::Level,
                               LevelType::BonusLevel, LevelType::Level,    LevelType::BoosterShopLevel,
                               LevelType::Level,      LevelType::BossLevel};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(during[i].type, want[i]) << i;
        // Level 3 is slot 2, so the two slots before it are complete. The level's own slot is
        // added when the bar is asked for at the finish.
        EXPECT_EQ(during[i].complete, i < 2) << i;
    }
    const auto onFinish = levels->GetUiFlowProgress(true);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(onFinish[i].complete, i <= 2) << i;
    EXPECT_FALSE(player->CurrentData().nextLevelWithBoosters);  // slot 3 is not a booster slot
    PlayerManager::SetPlayerLevel(5);
    // Asked for its side effect: with true, the call also stores in the player data whether the
    // next level opens with the booster car. The returned bar is not needed here.
    levels->GetUiFlowProgress(true);
    EXPECT_TRUE(player->CurrentData().nextLevelWithBoosters);  // level 6 (slot 5) opens with it
}

TEST_F(LevelManagerTest, ProgressBarFromLevelNine) {
    SetUpManagers(0);
    PlayerManager::SetPlayerLevel(12);  // p = 4, bar covers levels 8..15
    const auto during = levels->GetUiFlowProgress(false);
    // During the level p - 1 entries are complete, here 3, and at the finish p, here 4. Level 16
    // has p = 16 mod 8 = 0, which has to count as a full bar of 8, giving 7 during the level and 8
    // at the finish.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(during[i].complete, i < 3) << i;
    EXPECT_EQ(during[0].type, LevelType::BoosterShopLevel);
    EXPECT_EQ(during[3].type, LevelType::BonusLevel);
    EXPECT_EQ(during[7].type, LevelType::BossLevel);
    const auto onFinish = levels->GetUiFlowProgress(true);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(onFinish[i].complete, i < 4) << i;

    PlayerManager::SetPlayerLevel(16);  // p = 0: the whole bar
    const auto lastDuring = levels->GetUiFlowProgress(false);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(lastDuring[i].complete, i < 7) << i;
    const auto lastFinish = levels->GetUiFlowProgress(true);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(lastFinish[i].complete) << i;
    // The level after 16 is in slot 0, a built-in booster slot, so the flag is also set when a
    // world ends.
    EXPECT_TRUE(player->CurrentData().nextLevelWithBoosters);
}

TEST_F(LevelManagerTest, BoosterCarOpensTheLevelWithoutChangingThePick) {
    SetUpManagers(0);
    levels->randomFlow = {Flow(LevelType::Level, {{CarType::CarOne, 1}, {CarType::CarTwo, 1}})};
    PlayerManager::SetPlayerLevel(3);
    player->SetNextLevelWithBoosters(true);
    const LevelFlow flow = levels->GetFlowForCurrentLevel();
    // The booster car stands in front of the two cars of the pool's only line.
    ASSERT_EQ(flow.enemies.size(), 3u);
    EXPECT_EQ(flow.enemies[0].type, CarType::BoostersCar);
    EXPECT_EQ(flow.enemies[1].type, CarType::CarOne);
    // The pool's line still has two enemies, so the booster car went into a copy. If it went into
    // the line itself, every further request would add one more.
    EXPECT_EQ(levels->RandomFlowConfig()[0].enemies.size(), 2u);
    // The config is made from the flow as handed over, so the booster car is counted and is the
    // first car to be met.
    levels->PrepareLevelConfig(flow);
    EXPECT_EQ(levels->CurrentLevelConfig()->enemyCarsCount, 3);
    EXPECT_EQ(levels->CurrentLevelConfig()->CurrentCarType, CarType::BoostersCar);

    PlayerManager::SetPlayerLevel(4);  // a bonus level gets four encounters
    // The booster car and the three of the bonus line-up. The flag is still set, so asking for a
    // flow does not use it up.
    EXPECT_EQ(levels->GetFlowForCurrentLevel().enemies.size(), 4u);
}

TEST_F(LevelManagerTest, WinningLevelEightMovesOnAndOpensLevelNineWithTheBoosterCar) {
    SetUpManagers(0);
    PlayerManager::SetPlayerLevel(8);
    // One call moves the stored level on and, with it, the location, the booster flag and the
    // count of completed difficulty levels.
    LevelWin::Advance();
    EXPECT_EQ(PlayerManager::PlayerLevel(), 9);
    EXPECT_EQ(PresetManager::CurrentLocationType(), LocationType::Location2);
    EXPECT_TRUE(player->CurrentData().nextLevelWithBoosters);
    EXPECT_EQ(PlayerManager::DifficultyLevelsComplete(), 1);
    const LevelFlow flow = levels->GetFlowForCurrentLevel();
    EXPECT_EQ(flow.type, LevelType::Level);
    EXPECT_EQ(flow.enemies[0].type, CarType::BoostersCar);
    // Level 16's boss is the new location's.
    for (int l = 9; l < 16; ++l) LevelWin::Advance();
    // Seven wins lead from level 9 to 16, which is slot 7 and so a boss level. The boss is read
    // from the back because a booster car may stand in front of it.
    EXPECT_EQ(levels->GetFlowForCurrentLevel().enemies.back().type, CarType::BossTwo);
}

// With two lines in the pool, not repeating means strict alternation. Independent random picks
// would get through the eleven comparisons between neighbours once in 2048 runs. The starting
// value None matches neither line.
TEST_F(LevelManagerTest, RandomPicksDoNotRepeatBackToBack) {
    SetUpManagers(0);
    levels->randomFlow = {Flow(LevelType::Level, {{CarType::CarOne, 1}}),
                          Flow(LevelType::Level, {{CarType::CarTwo, 1}})};
    PlayerManager::SetPlayerLevel(3);
    CarType last = CarType::None;
    for (int i = 0; i < 12; ++i) {
        const CarType t = levels->GetFlowForCurrentLevel().enemies[0].type;
        EXPECT_NE(t, last) << i;
        last = t;
    }
}

TEST_F(LevelManagerTest, AnEmptyRandomPoolStillGivesAPlayableLevel) {
    SetUpManagers(0);
    levels->randomFlow.clear();
    PlayerManager::SetPlayerLevel(3);
    // Captures from here on, after the managers are up, so the message comes from asking for the
    // flow.
    LogCapture log;
    const LevelFlow flow = levels->GetFlowForCurrentLevel();
    // One encounter stands in for the missing pool, as a level without enemies could not be ended.
    ASSERT_EQ(flow.enemies.size(), 1u);
    EXPECT_TRUE(log.Contains("no random level flows"));
}

TEST_F(LevelManagerTest, DecorShopEndsOnlyListedOrdinaryLevelsWithSomethingForSale) {
    SetUpManagers(0);
    // No remote list is set, so the built-in shop slots 1 and 5 apply. Slot, level type and goods
    // all have to agree, and the rows make one of them fail at a time.
    struct Case {
        int level;
        LevelType type;
        bool forSale, want;
    } cases[] = {{2, LevelType::Level, true, false},   // slot 1, but never on levels 1 and 2
                 {6, LevelType::Level, true, true},    // slot 5
                 {6, LevelType::Level, false, false},  // nothing to sell
                 {6, LevelType::BonusLevel, true, false}, {6, LevelType::BossLevel, true, false},
                 {7, LevelType::Level, true, false},   // slot 6 is not listed
                 {10, LevelType::Level, true, true}};  // slot 1 again
    levels->_decorShops = {ShopLink()};
    for (const Case& c : cases) {
        PlayerManager::SetPlayerLevel(c.level);
        unlocks->decorForSale = c.forSale;
        // Run for each row, because the level type that IsDecorShopFinish judges by comes from the
        // prepared config and not from the player's level.
        levels->PrepareLevelConfig(Flow(c.type, {{CarType::CarOne, 1}}));
        EXPECT_EQ(levels->IsDecorShopFinish(), c.want) << c.level;
    }
    // Upgrades to sell count as well.
    PlayerManager::SetPlayerLevel(6);
    unlocks->decorForSale = false;
    unlocks->decorToUpgrade = true;
    levels->PrepareLevelConfig(Flow(LevelType::Level, {{CarType::CarOne, 1}}));
    EXPECT_TRUE(levels->IsDecorShopFinish());
    // A scene without a shop to stop at ends the level at the finish.
    levels->_decorShops.clear();
    EXPECT_FALSE(levels->IsDecorShopFinish());
}

// A threshold belongs to the better rating: 0.95 is still Flawless and 0.949 is not. The float
// 0.95f is slightly less than the double 0.95, so the comparison has to use float constants, or
// the exact threshold would be rated one step too low.
TEST_F(LevelManagerTest, RatingThresholds) {
    for (auto [r, want] : {std::pair{1.f, PerfectType::Flawless},
                           {0.95f, PerfectType::Flawless},
                           {0.949f, PerfectType::Perfect},
                           {0.7f, PerfectType::Perfect},
                           {0.699f, PerfectType::Excellent},
                           {0.3f, PerfectType::Excellent},
                           {0.29f, PerfectType::Good},
                           {0.f, PerfectType::Good},
                           {-0.1f, PerfectType::None}})
        EXPECT_EQ(LevelManager::RateHealth(r), want) << r;
}

// The whole level: road, cars, first tap, encounters, finish; a bare camera and cursor record
// what the level flow asks of them.
class LevelRunTest : public LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        camera = AddManager<CameraController>("Camera");
        cursor = AddManager<CursorManager>("Cursor");
    }
    void Build(std::vector<LevelEnemiesSetup> enemies) {
        SetUpManagers(0);
        levels->_generatorLink = GeneratorLink();
        // With a single line in the pool the random pick is certain.
        levels->randomFlow = {Flow(LevelType::Level, std::move(enemies))};
        // Level 3 is slot 2, which is no bonus, boss or booster slot, so the given enemies are met
        // just as they are listed.
        PlayerManager::SetPlayerLevel(3);
        // The road and the cars take some frames to appear. The limit of ten turns a level that
        // gets stuck into a failed check instead of an endless loop.
        for (int i = 0; i < 10 && !levels->IsCarSpawned; ++i) Step();
        // A fatal failure here leaves Build, but the test that called it goes on.
        ASSERT_TRUE(levels->IsCarSpawned);
    }
    // Wrecks every view, since a car with several bodies is beaten only when all of them are, and
    // then reports it to the level manager. The cast holds because the roster's views are made by
    // ViewLink, which adds a TestView.
    void Destroy(CarBase* car) {
        for (VehicleView* v : car->CurrentCarView) static_cast<TestView*>(v)->current = 0.f;
        // False means that hit points decide whether the encounter is over. True is passed for the
        // booster car, which ends while its views are still whole.
        levels->CheckCurrentEnemyCar(false);
    }

    CameraController* camera = nullptr;
    CursorManager* cursor = nullptr;
};

TEST_F(LevelRunTest, EncountersRunInOrderAndTheLastEndsAtTheFinish) {
    Build({{CarType::CarOne, 1}, {CarType::BikeOne, 3}});
    ASSERT_EQ(cars->GeneratedCarCount(), 2u);
    // Three bikes are one encounter: a single car with three views. That is why two cars were
    // generated and not four.
    EXPECT_EQ(cars->GeneratedCar(1)->CurrentCarView.size(), 3u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(cars->GeneratedCar(i)->MainCarView()->GetGameObject()->ActiveSelf());
    // IsCarActive marks whose turn it is and says nothing about being visible: before the level
    // starts both bodies are hidden, yet the first car is already active.
    EXPECT_TRUE(cars->CurrentCarEnemy()->IsCarActive);
    EXPECT_FALSE(cars->GeneratedCar(1)->IsCarActive);
    EXPECT_TRUE(levels->CurrentGenerator()->IsReady());

    int starts = 0;
    auto sub = LevelManager::OnLevelStart.Subscribe([&] { ++starts; });
    levels->LevelStart();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(camera->State(), CameraState::Battle);
    ASSERT_EQ(sdk.stagesStarted.size(), 1u);
    // Level 3, stage 1: stages count encounters and start at 1.
    EXPECT_EQ(sdk.stagesStarted[0], std::make_pair(3, 1));

    // Damage that leaves the car alive is not a finished encounter.
    levels->CheckCurrentEnemyCar(false);
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 0);

    // Beating the first car hands the turn to the next one in the same call. No step is needed
    // before the checks below.
    Destroy(cars->CurrentCarEnemy());
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 1);
    EXPECT_EQ(levels->CurrentLevelConfig()->CurrentCarType, CarType::BikeOne);
    EXPECT_EQ(cars->CurrentCarEnemy(), cars->GeneratedCar(1));

    // Two of three bikes down: still fighting.
    auto& bikes = cars->CurrentCarEnemy()->CurrentCarView;
    static_cast<TestView*>(bikes[0])->current = 0.f;
    static_cast<TestView*>(bikes[1])->current = 0.f;
    levels->CheckCurrentEnemyCar(false);
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 1);

    PerfectType rating = PerfectType::None;
    auto ratingSub = LevelManager::OnPerfect.Subscribe([&](PerfectType t) { rating = t; });
    // The third bike goes down with the others already at 0, which ends the last encounter and
    // with it the level. The rating is sent out in the same call, so the subscription has to be in
    // place before it.
    Destroy(cars->CurrentCarEnemy());
    EXPECT_TRUE(levels->CurrentLevelConfig()->IsLevelComplete);
    EXPECT_EQ(camera->State(), CameraState::BattleEnds);
    EXPECT_EQ(levels->CurrentGenerator()->CurrentSequenceIndex(),
              levels->CurrentGenerator()->FindSequence("Finish"));
    EXPECT_EQ(rating, PerfectType::Flawless);  // the player is untouched
    // One completed stage for each encounter, so the three bikes add just one.
    EXPECT_EQ(sdk.stagesCompleted.size(), 2u);

    // The rating delay hides the in-run screen after 1.5 s.
    StepFor(1.4f);
    EXPECT_EQ(screens->main->hides, 0);
    StepFor(0.2f);
    EXPECT_EQ(screens->main->hides, 1);
}

TEST_F(LevelRunTest, DecorShopEndingJumpsToTheShopAndKeepsTheScreen) {
    unlocks->decorForSale = true;
    SetUpManagers(0);
    levels->_decorShops = {ShopLink()};
    levels->_generatorLink = GeneratorLink();
    levels->randomFlow = {Flow(LevelType::Level, {{CarType::CarOne, 1}})};
    // Level 6 is slot 5, one of the built-in decor shop slots. With goods for sale and a shop in
    // the scene, the level ends at the shop.
    PlayerManager::SetPlayerLevel(6);
    for (int i = 0; i < 10 && !levels->IsCarSpawned; ++i) Step();
    levels->LevelStart();
    // Switched on by hand, so that finding it off afterwards shows that the ending did it.
    cursor->EnableCursor(true);
    Destroy(cars->CurrentCarEnemy());
    EXPECT_EQ(levels->CurrentGenerator()->CurrentSequenceIndex(),
              levels->CurrentGenerator()->FindSequence("DecorShop"));
    EXPECT_FALSE(cursor->IsCursorEnabled());
    EXPECT_EQ(levels->CurrentGenerator()->SegmentsAhead, LevelManager::DefaultSpawnAhead);
    // Longer than the 1.5 s after which an ordinary ending hides the screen, so no hide at all is
    // expected here.
    StepFor(2.f);
    EXPECT_EQ(screens->main->hides, 0);
}

TEST_F(LevelRunTest, WithoutADecorShopInTheSceneAShopLevelEndsAtTheFinish) {
    // The same level and goods as in the test before, but _decorShops stays empty. That alone
    // sends the ending to the finish.
    unlocks->decorForSale = true;
    SetUpManagers(0);
    levels->_generatorLink = GeneratorLink();
    levels->randomFlow = {Flow(LevelType::Level, {{CarType::CarOne, 1}})};
    PlayerManager::SetPlayerLevel(6);
    for (int i = 0; i < 10 && !levels->IsCarSpawned; ++i) Step();
    levels->LevelStart();
    Destroy(cars->CurrentCarEnemy());
    EXPECT_EQ(levels->CurrentGenerator()->CurrentSequenceIndex(),
              levels->CurrentGenerator()->FindSequence("Finish"));
    // Past the rating delay, so the in-run screen has been hidden once, as after any ordinary
    // ending.
    StepFor(2.f);
    EXPECT_EQ(screens->main->hides, 1);
}

TEST_F(LevelRunTest, NextLevelTearsDownAndRebuilds) {
    Build({{CarType::CarOne, 1}});
    // A Ref turns false when its object is destroyed, which a plain pointer couldn't show.
    Ref<CarBase> oldEnemy = cars->CurrentCarEnemy();
    bool ready = false;
    levels->GenerateNextLevel([&] { ready = true; });
    // Cleared inside the call, while the new cars take some more frames. Loops that wait for
    // IsCarSpawned therefore can't take the old level for the new one.
    EXPECT_FALSE(levels->IsCarSpawned);
    for (int i = 0; i < 20 && !ready; ++i) Step();
    EXPECT_TRUE(ready);
    EXPECT_FALSE(oldEnemy);
    EXPECT_TRUE(levels->IsCarSpawned);
    ASSERT_NE(cars->CurrentCarEnemy(), nullptr);
    EXPECT_EQ(camera->State(), CameraState::MenuIdle);
}

// The last level's cars are only queued for removal when the next one is generated: the new
// road must start from the beginning, not from where they had driven to.
class NextRoadTest : public LevelRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NextRoadTest, IgnoresTheCarsOfTheLastLevel) {
    SetRemote(GetParam());
    Build({{CarType::CarOne, 1}});
    for (CarBase* car : {cars->CurrentCarPlayer(), cars->CurrentCarEnemy()}) {
        ASSERT_NE(car, nullptr);
        ASSERT_NE(car->Runner(), nullptr);
        // Puts both cars far along the road, as after a long drive. A new road laid from their
        // position would go beyond the 200 checked below, and its first piece would not start near
        // 0.
        car->Runner()->StartRun(2000.f);
    }
    levels->GenerateNextLevel();
    for (int i = 0; i < 20 && !levels->IsCarSpawned; ++i) Step();
    ASSERT_TRUE(levels->IsCarSpawned);
    const TrackGenerator* road = levels->CurrentGenerator();
    ASSERT_NE(road, nullptr);
    EXPECT_LT(road->BuiltDistance(), 200.f);
    ASSERT_GT(road->SegmentCount(), 0u);
    EXPECT_LT(road->Segment(0)->StartDistance(), 1.f);
}

// Runs with the road object kept and with a new one, because the old cars are still in the scene
// in both cases.
INSTANTIATE_TEST_SUITE_P(KeptAndFreshGenerator, NextRoadTest,
                         ::testing::Values(R"({"RefreshGenerator":0})", R"({"RefreshGenerator":1})"));

TEST_F(LevelRunTest, RefreshGeneratorMakesANewRoadForTheNextLevel) {
    SetRemote(R"({"RefreshGenerator":1})");
    Build({{CarType::CarOne, 1}});
    // Held as a Ref to show that the old road is really destroyed. Comparing addresses would not
    // do, as a new object may be given the same one.
    Ref<TrackGenerator> oldRoad = levels->CurrentGenerator();
    levels->GenerateNextLevel();
    for (int i = 0; i < 20 && !levels->IsCarSpawned; ++i) Step();
    ASSERT_TRUE(levels->IsCarSpawned);
    EXPECT_FALSE(oldRoad);
    ASSERT_NE(levels->CurrentGenerator(), nullptr);
    EXPECT_TRUE(levels->CurrentGenerator()->IsReady());
}

TEST_F(LevelRunTest, TheBoosterCarEndsWheneverItReportsAndTheNextCarFollows) {
    SetUpManagers(0);
    levels->_generatorLink = GeneratorLink();
    levels->randomFlow = {Flow(LevelType::Level, {{CarType::CarOne, 1}})};
    PlayerManager::SetPlayerLevel(3);
    // Set before the first step, because the line-up is fixed once the cars are spawned.
    player->SetNextLevelWithBoosters(true);
    for (int i = 0; i < 10 && !levels->IsCarSpawned; ++i) Step();
    ASSERT_EQ(levels->CurrentLevelConfig()->CurrentCarType, CarType::BoostersCar);
    levels->LevelStart();
    levels->CheckCurrentEnemyCar(true);  // its views are whole, but the shop closed
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 1);
    EXPECT_EQ(levels->CurrentLevelConfig()->CurrentCarType, CarType::CarOne);
    // The booster car was car 0, so the pool's own car is number 1 and the level goes on with it.
    EXPECT_EQ(cars->CurrentCarEnemy(), cars->GeneratedCar(1));
    EXPECT_FALSE(levels->CurrentLevelConfig()->IsLevelComplete);
}

TEST_F(LevelRunTest, ADeadStoredPlayerRestartsTheWorldAtSceneStart) {
    // Stored before the managers are made, so that the player manager finds a dead player when it
    // loads its data.
    Prefs().SetString(PlayerManager::DataKey, R"({"CurrentHealth":0,"CurrentArmor":0})");
    PlayerManager::SetPlayerLevel(7);
    SetUpManagers(0);
    levels->_generatorLink = GeneratorLink();
    // One step is enough: the restart takes place as the scene starts and doesn't wait for the
    // road or the cars.
    Step();
    // Level 7 goes back to 6, as in the table of LevelAfterRestart, and the player is alive again.
    EXPECT_EQ(PlayerManager::PlayerLevel(), 6);
    EXPECT_FALSE(player->CurrentData().IsPlayerDead());
}

}  // namespace
}  // namespace lf

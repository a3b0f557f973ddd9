#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "MainSceneFixture.h"
#include "ui/MainScreen.h"
#include "core/PlayerData.h"
#include "crews/CarDriverBase.h"
#include "crews/CarViewEnemy.h"
#include "crews/CarViewPlayer.h"
#include "crews/ShootCarPartListener.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonRecords.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/road/TrackGenerator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "crews/CarViewBase.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarEnemy.h"
#include "vehicles/VehicleView.h"
#include "vehicles/CarPlayer.h"
#include "road/FakeDrop.h"
#include "weapons/GunBase.h"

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
    auto* hud = dynamic_cast<MainScreen*>(GUIScreenManager::Instance()->CurrentScreen());
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->logoRoot->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(hud->botProgress.moveRoot->GetGameObject()->ActiveInHierarchy());
    Tap({270.f, 300.f});
    EXPECT_TRUE(LevelManager::Instance()->IsLevelStarted);
    EXPECT_TRUE(hud->botProgress.moveRoot->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(hud->playerProgress.moveRoot->GetGameObject()->ActiveInHierarchy());
    // The logo flies off and the VS badge comes in.
    FramesUntil([&] { return !hud->logoRoot->GetGameObject()->ActiveInHierarchy(); }, 60);
    EXPECT_FALSE(hud->logoRoot->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(hud->vsRoot->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

class AutoplayTest : public MainSceneFixture {
protected:
    void TearDown() override {
        bot.reset();
        MainSceneFixture::TearDown();
    }
    // The main scene rebuilt for a player on `level`, then a bot seeded with `seed` playing until it
    // reports the level or `seconds` of frames have passed; `afterFrame` runs after each frame.
    const AutoplayReport& PlayLevel(int level, uint32_t seed, int seconds,
                                    const std::function<void()>& afterFrame = {}) {
        PrefsStore::Instance().SetInt(PlayerManager::LevelKey, level);
        scene = std::make_unique<Scene>("Main");
        scene->MakeActive();
        BuildScene();
        AutoplayBot::Options options;
        options.seed = seed;
        bot = std::make_unique<AutoplayBot>(gestures, options);
        for (int frames = 0; frames < 60 * seconds && bot->Report().levels.empty(); ++frames) {
            Frame();
            bot->Step();
            if (afterFrame) afterFrame();
        }
        return bot->Report();
    }

    std::unique_ptr<AutoplayBot> bot;
};

// The tutorial level through the bot's touches alone: tap, aim, fire, dodge, finish line.
TEST_F(AutoplayTest, TheBotWinsTheTutorialLevelWithinAFrameBudget) {
    AutoplayBot::Options options;
    options.levels = 2;
    options.seed = 3;
    AutoplayBot bot(gestures, options);
    const int coinsBefore = PlayerManager::Instance()->Coins();
    const int budget = 60 * 60;  // one simulated minute
    int frames = 0;
    for (; frames < budget && bot.Report().levels.empty(); ++frames) {
        Frame();
        bot.Step();
    }
    ASSERT_EQ(bot.Report().levels.size(), 1u) << "no result after " << frames << " frames";
    const AutoplayReport::Level level = bot.Report().levels[0];
    EXPECT_EQ(level.number, 1);
    EXPECT_EQ(level.result, "won");
    EXPECT_EQ(level.encountersDone, level.encounters);
    EXPECT_GT(level.healthLeft, 0.f);
    EXPECT_GT(level.frames, 0);
    EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::Congrat);
    // The won level reports its counters once, as a lost one does on the failed screen.
    ASSERT_EQ(sdk.CountEvents("level_summary"), 1);
    EXPECT_NE(sdk.LastEvent("level_summary")->Line.find("\"status\":\"win\""), std::string::npos);

    // The tutorial ends at the chest: the bot opens it, taps each gun it starts with and
    // continues; the level advances and the next one is built.
    for (frames = 0; frames < 60 * 20 && !LevelReady(); ++frames) {
        Frame();
        bot.Step();
    }
    ASSERT_TRUE(LevelReady());
    EXPECT_EQ(PlayerManager::PlayerLevel(), 2);
    // The chest's path pays no coins: its reward is the guns.
    EXPECT_EQ(PlayerManager::Instance()->Coins(), coinsBefore);
    const AutoplayReport::Level after = bot.Report().levels[0];
    EXPECT_EQ(after.coins, 0);
    EXPECT_EQ(after.coinsBefore, coinsBefore);
    EXPECT_EQ(after.coinsAfter, coinsBefore);
    EXPECT_EQ(after.screens, (std::vector<std::string>{"TutorComplete", "BossRewardTaken"}));
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelConfig()->flow.enemies.front().type,
              CarType::BoostersCar);
}

// A wreck goes through the failed screen's restart button: the world restarts (a fresh, full
// record) and the next level is built and waits for its tap.
TEST_F(AutoplayTest, AWreckIsRestartedThroughTheFailedScreen) {
    AutoplayBot::Options options;
    options.levels = 2;
    AutoplayBot bot(gestures, options);
    auto step = [&] {
        Frame();
        bot.Step();
    };
    auto* cars = CarManager::Instance();
    int frames = 0;
    for (; frames < 60 * 20; ++frames) {
        step();
        const CarBase* enemy = cars->CurrentCarEnemy();
        if (LevelManager::Instance()->IsLevelStarted && enemy && enemy->IsCarActive) break;
    }
    ASSERT_LT(frames, 60 * 20) << "the fight never started";
    PlayerManager::Instance()->DamagePlayer(1e6f);
    auto* player = dynamic_cast<CarPlayer*>(cars->CurrentCarPlayer());
    ASSERT_NE(player, nullptr);
    player->FailLevel();

    for (frames = 0; frames < 60 * 10 && bot.Report().levels.empty(); ++frames) step();
    ASSERT_EQ(bot.Report().levels.size(), 1u);
    EXPECT_EQ(bot.Report().levels[0].result, "lost");
    EXPECT_FLOAT_EQ(bot.Report().levels[0].healthLeft, 0.f);

    for (frames = 0; frames < 60 * 10 && !LevelReady(); ++frames) step();
    ASSERT_TRUE(LevelReady()) << "no new level after the restart";
    const PlayerData& record = PlayerManager::Instance()->CurrentData();
    EXPECT_FALSE(record.IsPlayerDead());
    EXPECT_FLOAT_EQ(record.CurrentHealth, record.MaxHealth);
}

// A level whose encounters are all down just before the time-out is not given up while the car
// drives on to its finish: giving it up then left the menu hidden by the level's end, so the next
// level's booster car never opened its shop and every later level ran out of time as well.
TEST_F(AutoplayTest, ALevelEndedJustBeforeTheTimeOutStillReachesItsFinish) {
    AutoplayBot::Options options;
    options.levels = 2;
    options.seed = 3;
    options.levelTimeout = 4.0;  // over before the car can reach the finish line
    AutoplayBot bot(gestures, options);
    auto* cars = CarManager::Instance();
    int frames = 0;
    for (; frames < 60 * 60 && bot.Report().levels.empty(); ++frames) {
        Frame();
        bot.Step();
        // Every encounter is wrecked as soon as it is there.
        CarBase* enemy = cars->CurrentCarEnemy();
        if (!LevelManager::Instance()->IsLevelStarted || !enemy || !enemy->IsCarActive) continue;
        for (VehicleView* v : enemy->CurrentCarView)
            if (auto* view = dynamic_cast<CarViewBase*>(v); view && !view->IsCarDestroyed())
                view->DamageCar(view->FullCarHp() + 1.f);
        enemy->CheckCarHp();
    }
    ASSERT_EQ(bot.Report().levels.size(), 1u) << "no result after " << frames << " frames";
    const AutoplayReport::Level level = bot.Report().levels[0];
    EXPECT_EQ(level.encountersDone, level.encounters);
    EXPECT_EQ(level.result, "won");
    EXPECT_GT(level.frames, 60 * 4);
    EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::Congrat);
}

// Continue after a video: a watched one brings the same level back with the continue health; a
// video closed early leaves the choice open on the failed screen.
TEST_F(MainSceneTest, ContinueByVideoOnTheFailedScreen) {
    const struct {
        ScriptedSdk::VideoOutcome outcome;
        bool continues;
    } cases[] = {{ScriptedSdk::VideoOutcome::Success, true}, {ScriptedSdk::VideoOutcome::Fail, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.continues ? "watched" : "closed early");
        TearDown();
        SetUp();
        sdk.SetDefaultVideoOutcome(c.outcome);
        ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
        const int level = PlayerManager::PlayerLevel();
        Tap({270.f, 300.f});
        ASSERT_GE(FramesUntil([&] { return CarManager::Instance()->CurrentCarEnemy()->IsCarActive; }, 600),
                  0);
        PlayerManager::Instance()->DamagePlayer(1e6f);
        dynamic_cast<CarPlayer*>(CarManager::Instance()->CurrentCarPlayer())->FailLevel();
        GUIScreenManager* screens = GUIScreenManager::Instance();
        ASSERT_GE(FramesUntil(
                      [&] {
                          return GUIScreenManager::CurrentScreenId == ScreenId::LevelFailed &&
                                 !screens->IsInTransition();
                      },
                      300),
                  0);
        auto* button = screens->GetScreenById(ScreenId::LevelFailed)
                           ->GetGameObject()
                           ->FindInChildren("ContinueButton")
                           ->GetComponent<RectTransform>();
        // The buttons grow in a second after the screen.
        EXPECT_FALSE(button->GetGameObject()->ActiveInHierarchy());
        ASSERT_GE(FramesUntil(
                      [&] {
                          return button->LocalScale().x >= 0.999f &&
                                 button->GetGameObject()->ActiveInHierarchy();
                      },
                      120),
                  55);
        Tap(button->GetCanvas()->CanvasToScreen(button->CanvasRect().Center()));
        const bool back = FramesUntil([&] { return LevelReady(); }, 600) >= 0;
        EXPECT_EQ(back, c.continues);
        EXPECT_EQ(PlayerManager::PlayerLevel(), level);
        EXPECT_EQ(PlayerManager::Instance()->CurrentData().IsPlayerDead(), !c.continues);
        if (!c.continues) {
            EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::LevelFailed);
        }
    }
}

// A car with a gun booster: the bot taps its slot in the strip and fires it.
TEST_F(AutoplayTest, TheBotPicksALoadedGunInTheStrip) {
    PlayerData held;
    held.currentBoosters[BoosterType::ModelG] = 40;
    PrefsStore::Instance().SetString(PlayerManager::DataKey, JsonRecords::Write(held));
    const AutoplayReport& report = PlayLevel(3, 2, 90);
    ASSERT_EQ(report.levels.size(), 1u);
    const AutoplayReport::Level& level = report.levels[0];
    EXPECT_EQ(level.boostersHeld, std::vector<std::string>{"ModelG x40"});
    EXPECT_GE(level.gunPicks, 1);
    EXPECT_NE(std::find(level.gunsUsed.begin(), level.gunsUsed.end(), "ModelG"), level.gunsUsed.end());
    EXPECT_NE(std::find(level.gunsUsed.begin(), level.gunsUsed.end(), "MachineGun"), level.gunsUsed.end());
}

// A rocket's blast spares drivers, and one aimed at a driver hits nothing of him: a car stripped
// of its pieces and its other crew is finished by bullets only. The bot holding a rocket gun
// then goes back to the machine gun instead of firing its whole clip at the driver.
TEST_F(AutoplayTest, ACarStrippedToItsDriverIsFinishedWithTheMachineGun) {
    PlayerData held;
    held.currentBoosters[BoosterType::HawkX2] = 30;
    PrefsStore::Instance().SetString(PlayerManager::DataKey, JsonRecords::Write(held));
    auto enemyView = [] {
        const CarManager* cars = CarManager::Instance();
        const CarBase* enemy = cars ? cars->CurrentCarEnemy() : nullptr;
        return enemy && enemy->IsCarActive ? dynamic_cast<CarViewEnemy*>(enemy->MainCarView()) : nullptr;
    };
    auto gunInHand = [] {
        const CarManager* cars = CarManager::Instance();
        const CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
        const auto* view = player ? dynamic_cast<const CarViewPlayer*>(player->MainCarView()) : nullptr;
        const GunBase* gun = view ? view->CurrentSelectedGun() : nullptr;
        return gun ? gun->ConfigType() : GunType::None;
    };
    // Every piece off, every crew member but the driver thrown off, a hit's health left.
    auto strip = [](CarViewEnemy& view) {
        const glm::vec3 at = view.GetTransform().Position();
        for (const CarParts& p : view.CurrentParts()) {
            if (!p.partShootListener || p.partShootListener->IsPartDroped) continue;
            p.partShootListener->CurrentHp = 0.f;
            p.partShootListener->IsPartDroped = true;
            if (p.drop && !p.drop->Droped()) p.drop->DropPart(at, false);
        }
        bool driver = false;
        for (CarDriverBase* c : view.GeneratedChars()) {
            if (!c) continue;
            if (c->IsDriver()) {
                driver = driver || !c->IsDead();
                continue;
            }
            c->CurrentDriverConfig.currentHealth = 0.f;
            c->DropDriver(DriverDropType::Driver);
        }
        view.SetCurrentCarHP(8.f);
        return driver;
    };

    Ref<CarViewEnemy> stripped;
    bool hurtWhole = false, hurtStripped = true, driverLeft = false;
    int frame = 0, strippedAt = -1, machineGunAt = -1, finishedAt = -1;
    PlayLevel(3, 2, 60, [&] {
        ++frame;
        if (strippedAt < 0) {
            // Rockets up while an enemy with its pieces is alongside.
            CarViewEnemy* view = enemyView();
            if (!view || gunInHand() != GunType::HawkX2) return;
            hurtWhole = AutoplayBot::BlastCanHurt(*view);
            driverLeft = strip(*view);
            hurtStripped = AutoplayBot::BlastCanHurt(*view);
            stripped = view;
            strippedAt = frame;
            return;
        }
        if (machineGunAt < 0 && gunInHand() == GunType::MachineGun) machineGunAt = frame;
        if (finishedAt < 0 && (!stripped.Get() || stripped->IsCarDestroyed())) finishedAt = frame;
    });
    ASSERT_GE(strippedAt, 0) << "the bot never held its rockets at an enemy";
    EXPECT_TRUE(hurtWhole);
    ASSERT_TRUE(driverLeft);
    EXPECT_FALSE(hurtStripped);
    // A look at the strip comes every 1.5 s; the clip of rockets would last 12 s.
    ASSERT_GE(machineGunAt, 0) << "still holding " << EnumText(gunInHand());
    EXPECT_LE(machineGunAt - strippedAt, 60 * 2);
    ASSERT_GE(finishedAt, 0) << "the stripped car still has " << (stripped.Get() ? stripped->CurrentCarHP() : 0.f)
                             << " health";
    EXPECT_LE(finishedAt - strippedAt, 60 * 8);
}

// The first boss level through the bot: it breaks the plate that shields the boss and fights him
// while his bursts come in, and the report counts the fight.
TEST_F(AutoplayTest, TheBotBreaksTheBossesShieldAndFightsTheBoss) {
    Ref<CarDriverBase> boss;
    bool hurt = false;
    const AutoplayReport& report = PlayLevel(8, 4, 150, [&] {
        if (!boss.Get()) {
            const CarManager* cars = CarManager::Instance();
            const CarBase* enemy = cars ? cars->CurrentCarEnemy() : nullptr;
            const auto* view = enemy ? dynamic_cast<const CarViewBase*>(enemy->MainCarView()) : nullptr;
            if (view)
                for (CarDriverBase* c : view->GeneratedChars())
                    if (c && c->CurrentDriverConfig.driverType == AnimationType::BigBoss) boss = c;
        }
        if (const CarDriverBase* b = boss.Get())
            hurt = hurt || b->CurrentDriverConfig.currentHealth < b->CurrentDriverConfig.fullHealth;
    });
    ASSERT_EQ(report.levels.size(), 1u);
    const AutoplayReport::Level& level = report.levels[0];
    EXPECT_EQ(level.flowType, "BossLevel");
    EXPECT_EQ(level.encounterTypes, std::vector<std::string>{"BossOne"});
    EXPECT_TRUE(level.result == "won" || level.result == "lost") << level.result;
    EXPECT_TRUE(hurt) << "the boss was never shot";
    EXPECT_GT(level.bossBursts, 0);
    EXPECT_GT(level.hits, 0);
    if (level.result == "won") {
        EXPECT_EQ(level.bossKills, 1);
        EXPECT_GE(level.kills, level.bossKills);
    }
}

// The first base level through the bot: the base is fought on the road, its crew shot or blown
// up, and the report's base block adds up.
TEST_F(AutoplayTest, TheBotFightsTheBaseAndTheReportCountsIt) {
    const AutoplayReport& report = PlayLevel(6, 2, 240);
    ASSERT_EQ(report.levels.size(), 1u);
    const AutoplayReport::Level& level = report.levels[0];
    ASSERT_NE(std::find(level.encounterTypes.begin(), level.encounterTypes.end(), "EnemyBase"),
              level.encounterTypes.end());
    const AutoplayReport::Level::Bases& b = level.bases;
    EXPECT_EQ(b.met, 1);
    EXPECT_GT(b.crew, 0);
    EXPECT_GT(b.hits, 0);
    EXPECT_GT(b.kills, 0);
    EXPECT_LE(b.kills, b.crew);
    EXPECT_LE(b.chained, b.gasCans);
    EXPECT_LE(b.blastKills, b.kills);
    // Won means the base ended one way or the other; cleared means every one of its crew died.
    if (level.result == "won") {
        EXPECT_EQ(b.cleared + b.passed, 1);
    }
    if (b.cleared == 1) {
        EXPECT_EQ(b.kills, b.crew);
    }
}

TEST_F(AutoplayTest, ReportJsonCarriesEveryPromisedField) {
    AutoplayReport report;
    AutoplayReport::Level won;  // a different value in every field, so none can stand for another
    won.number = 3;
    won.flowType = "Level";
    won.location = "Location2";
    won.encounters = 2;
    won.encounterTypes = {"CarOne", "CarTwo"};
    won.encountersDone = 1;
    won.result = "won";
    won.healthLeft = 0.12345f;
    won.dodges = 4;
    won.counters = 5;
    won.enemyAttacks = 6;
    won.enemyHits = 7;
    won.gathered = 8;
    won.coins = 12;
    won.bossBursts = 13;
    won.mountShots = 14;
    won.gasCans = 15;
    won.hits = 16;
    won.kills = 17;
    won.bossKills = 18;
    won.enemyHealthLeft = 0.25f;
    won.coinsBefore = 130;
    won.coinsAfter = 140;
    won.simSeconds = 31.256;
    won.frames = 1875;
    won.levelSummaryEvents = 9;
    won.levelCompletedEvents = 19;
    won.levelFailedEvents = 10;
    won.stageFailedEvents = 11;
    won.boostersHeld = {"Plasmagun x40"};
    won.gunsUsed = {"MachineGun", "Plasmagun"};
    won.gunPicks = 2;
    won.car = "Car_2";
    won.decorShop = true;
    won.purchases = {"decor W11 for 200"};
    won.spent = 200;
    won.boostersTaken = {"Health x35"};
    won.gunsUnlocked = {"Pulse", "Coins"};
    won.newCar = "Car_2";
    won.screens = {"BoosterShop", "Claim", "GetNewCar"};
    won.interstitials = 1;
    AutoplayReport::Level lost = won;
    lost.result = "lost";
    lost.afterFail = "continue";
    lost.car = "Car_1";
    lost.decorShop = false;
    lost.purchases = {"paint 4 for 100", "car Car_1"};
    lost.spent = 100;
    AutoplayReport::Level timeout = won;
    timeout.result = "timeout";
    timeout.car = "";  // not known: not a car driven
    timeout.interstitials = -1;  // not known: counts for none
    AutoplayReport::Level restarted = lost;
    restarted.afterFail = "restart";
    report.levels = {won, lost, timeout, restarted};
    report.totalFrames = 3750;
    report.wallSeconds = 2.5004;  // 1499.76 frames per second

    const nlohmann::json j = nlohmann::json::parse(report.ToJson());
    ASSERT_EQ(j["levels"].size(), 4u);
    const nlohmann::json level = {
        {"level", 3},
        {"flowType", "Level"},
        {"location", "Location2"},
        {"encounters", 2},
        {"encounterTypes", {"CarOne", "CarTwo"}},
        {"encountersDone", 1},
        {"result", "won"},
        {"healthLeft", 0.123},
        {"dodges", 4},
        {"counters", 5},
        {"enemyAttacks", 6},
        {"enemyHits", 7},
        {"gathered", 8},
        {"hits", 16},
        {"kills", 17},
        {"bossKills", 18},
        {"enemyHealthLeft", 0.25},
        {"bossBursts", 13},
        {"mountShots", 14},
        {"gasCans", 15},
        {"coins", 12},
        {"coinsBefore", 130},
        {"coinsAfter", 140},
        {"simSeconds", 31.26},
        {"frames", 1875},
        {"events", {{"level_summary", 9}, {"level_completed", 19}, {"level_failed", 10}, {"stage_failed", 11}}},
        {"boostersHeld", {"Plasmagun x40"}},
        {"gunsUsed", {"MachineGun", "Plasmagun"}},
        {"gunPicks", 2},
        {"car", "Car_2"},
        {"decorShop", true},
        {"purchases", {"decor W11 for 200"}},
        {"spent", 200},
        {"boostersTaken", {"Health x35"}},
        {"gunsUnlocked", {"Pulse", "Coins"}},
        {"newCar", "Car_2"},
        {"screens", {"BoosterShop", "Claim", "GetNewCar"}},
        {"interstitials", 1}};
    EXPECT_EQ(j["levels"][0], level) << j["levels"][0].dump();
    EXPECT_EQ(j["levels"][1]["result"], "lost");
    EXPECT_EQ(j["levels"][1]["afterFail"], "continue");
    EXPECT_EQ(j["levels"][2]["result"], "timeout");
    EXPECT_EQ(j["levels"][3]["afterFail"], "restart");
    const nlohmann::json total = {
        {"levelsPlayed", 4}, {"won", 1},   {"lost", 2},     {"timeout", 1},          {"gathered", 32},
        {"hits", 64},        {"kills", 68}, {"continuedByVideo", 1}, {"interstitials", 3}, {"decorShopStops", 2},
        {"purchases", 6},
        {"coinsSpent", 600}, {"carsDriven", {"Car_2", "Car_1"}}, {"frames", 3750}, {"wallSeconds", 2.5},
        {"framesPerWallSecond", 1500}};
    EXPECT_EQ(j["total"], total) << j["total"].dump();
}

}  // namespace
}  // namespace lf

/*
 * Checks how the car manager builds a level's roster of encounters and moves through it. SetUp
 * swaps the vehicles for probes that record calls; Generate prepares the level config and creates
 * the cars, OnLevelStarted sends the player and the first enemy off, and CheckCurrentEnemyCar on
 * the level manager moves on once the current opponent is beaten. Roster and bot names run in the
 * same order, and an encounter without a car still holds its place.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/GameFixture.h"
#include "vehicles/CameraController.h"
#include "vehicles/EnemyBaseTarget.h"
#include "vehicles/PlayerInputManager.h"

namespace lf {
namespace {

// A car that remembers how it was told to drive in and what hit it.
class ProbeCar : public CarBase {
public:
    std::vector<std::pair<float, bool>> starts;
    int destroyedCalls = 0, hits = 0, playerHits = 0, gunMoves = 0;
    void OnLevelStarted(float delay, bool firstCar) override { starts.emplace_back(delay, firstCar); }
    void OnEnemyCarDestroyed() override { ++destroyedCalls; }
    void EnemyHitted(ShootHitType, glm::vec3, ShootListener*, GunType, bool) override { ++hits; }
    void PlayerHit(ShootHitType, glm::vec3, ShootListener*, bool) override { ++playerHits; }
    void MovePlayerGun(glm::vec3) override { ++gunMoves; }
};

class ProbeBase : public EnemyBaseTarget {
public:
    int hits = 0;
    // Entered means the fight is still on; a test sets Exit to let the level count the base as
    // done.
    BaseState state = BaseState::Entered;
    void BaseHitted(ShootHitType, glm::vec3, ShootListener*, GunType, bool) override { ++hits; }
    BaseState PlacerState() const override { return state; }
    void CheckBaseChars() override {}
};

class CarManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Presets();
        Player();
        Levels();
        Cars();
        const auto probe = [](const std::string& name) {
            return Template<CarBase>(name, [](GameObject* root) { return root->AddComponent<ProbeCar>(); });
        };
        cars->_playerCarLink = probe("Player");
        // Done after Cars() has filled the list, so types and views stay and only the controller
        // becomes a probe, named after its type.
        for (CarWithType& c : cars->carsLinks) c.controllerLink = probe(EnumText(c.type));
        levels->_generatorLink = GeneratorLink();
    }
    // Road and level config as the generator-wait routine leaves them, then the roster.
    void Generate(std::vector<LevelEnemiesSetup> enemies) {
        LevelFlow flow{LevelType::Level, std::move(enemies)};
        levels->PrepareLevelConfig(flow);
        cars->GenerateCarPlayer(*levels->CurrentLevelConfig());
    }
    // The cast is valid because SetUp made the links build ProbeCar. A test that replaces the
    // links, as one below does, must not use this.
    ProbeCar* Enemy() { return static_cast<ProbeCar*>(cars->CurrentCarEnemy()); }
    // Zeroes the health of each body of that car, since a group is beaten only when all its bodies
    // are, then asks the level manager to move on. The argument false means the fight was not a
    // base.
    void Finish(size_t index) {
        for (VehicleView* v : cars->GeneratedCar(index)->CurrentCarView)
            static_cast<TestView*>(v)->current = 0;
        levels->CheckCurrentEnemyCar(false);
    }
};

TEST_F(CarManagerTest, BonusLineUpDrawsDifferentPlainNames) {
    Generate({{CarType::PoliceCarOne, 1}, {CarType::PoliceCarOne, 1}, {CarType::CollectorOne, 1}});
    const auto& names = cars->GeneratedBotNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
    for (const std::string& n : names) {
        EXPECT_NE(std::find(cars->botNames.begin(), cars->botNames.end(), n), cars->botNames.end()) << n;
    }
    EXPECT_EQ(cars->CurrentBotName(), names[0]);
    EXPECT_EQ(screens->main->BotName(), names[0]);  // the first encounter is shown
}

TEST_F(CarManagerTest, NamesByEncounterKind) {
    Generate({{CarType::BoostersCar, 1}, {CarType::BikeOne, 3}, {CarType::BossOne, 1}, {CarType::CarOne, 1}});
    const auto& names = cars->GeneratedBotNames();
    EXPECT_EQ(names[0], "EMMA");
    EXPECT_TRUE(names[1] == "Wolves" || names[1] == "Crows") << names[1];
    EXPECT_EQ(names[2], "Boss1");  // the location's boss name
    EXPECT_EQ(cars->GeneratedCar(1)->CurrentCarView.size(), 3u);
}

TEST_F(CarManagerTest, RunningOutOfNamesRepeatsInsteadOfFailing) {
    // One name for two encounters: the second has to reuse it, with a log line and no failure.
    cars->botNames = {"Solo"};
    LogCapture log;
    Generate({{CarType::CarOne, 1}, {CarType::CarTwo, 1}});
    EXPECT_EQ(cars->GeneratedBotNames()[1], "Solo");
    EXPECT_TRUE(log.Contains("not enough names in botNames"));
}

TEST_F(CarManagerTest, EncountersAreCreatedHiddenAndOnlyTheFirstIsActive) {
    Generate({{CarType::CarOne, 1}, {CarType::CarTwo, 1}});
    ASSERT_NE(cars->CurrentCarPlayer(), nullptr);
    EXPECT_TRUE(cars->CurrentCarPlayer()->IsCarActive);
    EXPECT_FLOAT_EQ(cars->CurrentCarPlayer()->GetFullHp(), 300.f);
    for (size_t i = 0; i < 2; ++i) {
        CarBase* car = cars->GeneratedCar(i);
        ASSERT_NE(car, nullptr);
        // The body is hidden yet its runner has started, so the car is already running before it
        // is told to drive in.
        EXPECT_FALSE(car->MainCarView()->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(car->Runner()->IsStarted());
        EXPECT_TRUE(static_cast<TestView*>(car->MainCarView())->created);
    }
    EXPECT_TRUE(cars->GeneratedCar(0)->IsCarActive);
    EXPECT_FALSE(cars->GeneratedCar(1)->IsCarActive);
    EXPECT_TRUE(Enemy()->starts.empty());  // the first tap brings it in

    cars->OnLevelStarted();
    ASSERT_EQ(Enemy()->starts.size(), 1u);
    // Delay 0 and flagged as the first car; the player gets the same call with the flag false.
    EXPECT_EQ(Enemy()->starts[0], std::make_pair(0.f, true));
    EXPECT_EQ(static_cast<ProbeCar*>(cars->CurrentCarPlayer())->starts[0], std::make_pair(0.f, false));
    EXPECT_EQ(sdk.levelsStarted, std::vector<int>{1});
}

TEST_F(CarManagerTest, TheBoosterCarDrivesInAfterOneSecond) {
    Generate({{CarType::BoostersCar, 1}, {CarType::CarOne, 1}});
    cars->OnLevelStarted();
    EXPECT_EQ(Enemy()->starts[0], std::make_pair(1.f, true));
}

TEST_F(CarManagerTest, SlowMotionNeverOnLevelOneNorAfterABase) {
    // At 100 percent a missing slow motion can only come from the level or base rule, not from
    // chance.
    SetRemote(R"({"BlowSlowMoChance":100})");
    struct Case {
        int level;
        bool afterBase;
        int slowMos;
        float delay;
    } cases[] = {{1, false, 0, 1.f}, {2, true, 0, 1.f}, {2, false, 1, 2.f}};
    CameraController* camera = AddManager<CameraController>("Camera");
    for (const Case& c : cases) {
        cars->CleanCars();
        PlayerManager::SetPlayerLevel(c.level);
        Generate({{CarType::CarOne, 1}, {CarType::CarTwo, 1}});
        cars->OnLevelStarted();
        // Done by hand rather than through Finish, which passes false to CheckCurrentEnemyCar
        // while one case here needs true.
        for (VehicleView* v : cars->GeneratedCar(0)->CurrentCarView) static_cast<TestView*>(v)->current = 0;
        levels->CheckCurrentEnemyCar(c.afterBase);
        ASSERT_EQ(Enemy(), cars->GeneratedCar(1)) << c.level;
        EXPECT_EQ(camera->IsSlowMoRunning() ? 1 : 0, c.slowMos) << c.level;
        // The next car waits 1 s, or 2 s when slow motion plays, and is no longer flagged as
        // first.
        EXPECT_EQ(Enemy()->starts.back(), std::make_pair(c.delay, false)) << c.level;
        EXPECT_EQ(static_cast<ProbeCar*>(cars->GeneratedCar(0))->destroyedCalls, 1);
    }
}

TEST_F(CarManagerTest, ABaseFirstSwitchesTheRoadWhileGenerating) {
    Step();  // the level manager's start builds the generator and a first level
    for (int i = 0; i < 10 && !levels->IsCarSpawned; ++i) Step();
    cars->CleanCars();
    cars->SetBase(nullptr);
    Generate({{CarType::EnemyBase, 1}, {CarType::CarOne, 1}});
    EXPECT_EQ(cars->CurrentCarEnemy(), nullptr);
    // A base takes its slot with no car, so CarOne still sits at index 1.
    EXPECT_EQ(cars->GeneratedCar(0), nullptr);
    EXPECT_EQ(cars->CurrentBotName(), "Fort");
    TrackGenerator* road = levels->CurrentGenerator();
    EXPECT_EQ(road->CurrentSequenceIndex(), road->FindSequence("EnemyBase"));

    // The base counts as done once its placer says Exit.
    ProbeBase* base = scene->CreateObject("Base")->AddComponent<ProbeBase>();
    cars->SetBase(base);
    cars->CheckCurrentHittedListener(ShootHitType::BaseHit, {}, nullptr, GunType::MachineGun, true);
    EXPECT_EQ(base->hits, 1);
    // While the placer says Entered the base still stands, so nothing is counted. After Exit the
    // same call raises the count to 1 and makes the car at index 1 the enemy.
    levels->CheckCurrentEnemyCar(true);
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 0);
    base->state = BaseState::Exit;
    levels->CheckCurrentEnemyCar(true);
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 1);
    EXPECT_EQ(Enemy(), cars->GeneratedCar(1));
}

TEST_F(CarManagerTest, HitsGoToTheCurrentEnemyAndAimToThePlayer) {
    // The level manager builds its own first level when it starts: let it, then clear it away.
    for (int i = 0; i < 10 && (i == 0 || levels->IsGeneratorWaitRunning()); ++i) Step();
    cars->CleanCars();
    // Lets the destruction of the old level's cars complete, so that they are not still around
    // when the new roster is built.
    Step();
    Generate({{CarType::CarOne, 1}});
    cars->CheckCurrentHittedListener(ShootHitType::CarHit, {}, nullptr, GunType::MachineGun, true);
    cars->CheckCurrentHittedListener(ShootHitType::BaseHit, {}, nullptr, GunType::MachineGun,
                                     true);  // no base
    EXPECT_EQ(Enemy()->hits, 1);
    auto* player = static_cast<ProbeCar*>(cars->CurrentCarPlayer());
    // PlayerHit is called twice, here and again while the shot is held, yet each probe counter
    // ends at 1. The test adds its input manager only between the two.
    cars->PlayerHit(ShootHitType::CarHit, {}, nullptr, true);
    // The finger held past the arming delay.
    PlayerInputManager* input = AddManager<PlayerInputManager>("Input");
    levels->IsCarSpawned = levels->IsLevelStarted = true;
    input->OnSwipeStart({}, false);
    StepFor(PlayerInputManager::DefaultArmingDelay + 0.05f);
    ASSERT_TRUE(input->ShootPressed());
    cars->PlayerHit(ShootHitType::CarHit, {}, nullptr, true);
    EXPECT_EQ(player->gunMoves, 1);
    EXPECT_EQ(player->playerHits, 1);
}

TEST_F(CarManagerTest, LookupsAndTheirFallbacks) {
    LogCapture log;
    const CarHealth missing = cars->GetCarConfig(CarType::VanOne);
    EXPECT_TRUE(log.Contains("no config for type - VanOne"));
    EXPECT_EQ(missing.maxHp, 100);
    EXPECT_FLOAT_EQ(missing.gunDamage, 0.2f);
    EXPECT_FLOAT_EQ(missing.pushDamage, 10.f);
    EXPECT_FLOAT_EQ(missing.pushMaxCd, 2.f);
    EXPECT_EQ(cars->GetCarConfig(CarType::CarOne).maxHp, 100);

    cars->charsHealth = {{AnimationType::Gunner, 45.f, 30.f, 1}};
    // The entry's 45 wins over the default of 20 passed in; a kind without an entry keeps the 20.
    EXPECT_FLOAT_EQ(cars->GetOverridedCharHealth(AnimationType::Gunner, 20.f), 45.f);
    EXPECT_FLOAT_EQ(cars->GetOverridedCharHealth(AnimationType::RoofJumper, 20.f), 20.f);

    const auto driver = [](const char* name) {
        return Template<CarDriverBase>(name, [](GameObject*) -> CarDriverBase* { return nullptr; });
    };
    cars->_botDrivers = {{AnimationType::BikeDriver, driver("Biker")},
                         {AnimationType::CarDriver, driver("Driver")}};
    EXPECT_EQ(cars->GetDriverLinkByType(AnimationType::BikeDriver).Name(), "Biker");
    // Gunner has no driver, so the car driver's link is returned. Biker is listed first, which
    // shows the fallback does not just take the first entry.
    EXPECT_EQ(cars->GetDriverLinkByType(AnimationType::Gunner).Name(), "Driver");
    EXPECT_TRUE(log.Contains("no driver for type - Gunner"));
}

TEST_F(CarManagerTest, RolledCharIsGatedByLevel) {
    // After the kind come health, chance in percent and the first level it may appear on:
    // RoofJumper rides from level 5 at 100 percent, so level 4 must refuse it.
    cars->charsHealth = {{AnimationType::RoofJumper, 20.f, 100.f, 5}, {AnimationType::Gunner, 20.f, 0.f, 1}};
    struct Case {
        AnimationType kind;
        int level;
        bool want;
    } cases[] = {{AnimationType::RoofJumper, 4, false},
                 {AnimationType::RoofJumper, 5, true},
                 {AnimationType::Provoker, 1, true},  // no entry: always rides
                 {AnimationType::Gunner, 3, false}};  // 0 % chance
    for (const Case& c : cases) {
        PlayerManager::SetPlayerLevel(c.level);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(cars->RolledChar(c.kind), c.want) << c.level;
    }
}

TEST_F(CarManagerTest, RemoteHealthListReplacesTheSceneOne) {
    // The list arrives as JSON text inside a JSON string, hence the escaped quotes. Type 1 is
    // CarOne, whose health becomes 55 in place of 100.
    SetRemote(R"({"HealthConfig":"[{\"type\":1,\"maxHp\":55}]"})");
    EXPECT_EQ(cars->GetCarConfig(CarType::CarOne).maxHp, 55);
}

TEST_F(CarManagerTest, UnknownEncounterTypeIsLoggedAndStoodIn) {
    PlayerManager::SetPlayerLevel(4);
    LogCapture log;
    Generate({{CarType::VanOne, 1}});
    EXPECT_TRUE(log.Contains("WRONG CONFIG FOR TYPE - VanOne | level 4"));
    EXPECT_NE(cars->CurrentCarEnemy(), nullptr);
}

TEST_F(CarManagerTest, AnEntryWithNoVehicleAtAllIsSkipped) {
    // Only bikes are known, and bikes never stand in for a car.
    cars->carsLinks.clear();
    cars->carsLinks.push_back({CarType::BikeOne, CarLink("Bike"), {ViewLink("BikeView")}});
    // The middle entry gets no car, not even a bike, but keeps index 1.
    Generate({{CarType::BikeOne, 1}, {CarType::CarTwo, 1}, {CarType::BikeOne, 1}});
    EXPECT_EQ(cars->GeneratedCar(1), nullptr);
    cars->OnLevelStarted();
    // Starts here so that only messages from moving on are caught, not those from Generate.
    LogCapture log;
    Finish(0);
    // One for the beaten bikes and one for the skipped entry, which brings the current encounter
    // to index 2.
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 2);
    EXPECT_EQ(cars->CurrentCarEnemy(), cars->GeneratedCar(2));
    EXPECT_TRUE(log.Contains("has no vehicle"));
}

TEST_F(CarManagerTest, CleanCarsDestroysEverything) {
    Generate({{CarType::CarOne, 1}, {CarType::BikeOne, 2}});
    // These references turn false once their objects are destroyed; the step after CleanCars lets
    // that happen.
    Ref<CarBase> player = cars->CurrentCarPlayer();
    Ref<CarBase> bike = cars->GeneratedCar(1);
    Ref<VehicleView> bikeView = bike->CurrentCarView[1];
    cars->CleanCars();
    Step();
    EXPECT_FALSE(player);
    EXPECT_FALSE(bike);
    EXPECT_FALSE(bikeView);
    EXPECT_EQ(cars->GeneratedCarCount(), 0u);
    EXPECT_EQ(cars->CurrentCarEnemy(), nullptr);
}

TEST_F(CarManagerTest, HealthProgress) {
    Generate({{CarType::CarOne, 1}});
    // 25 of 100 hit points give 0.25; true asks for the enemy, false for the untouched player.
    static_cast<TestView*>(Enemy()->MainCarView())->current = 25.f;
    EXPECT_FLOAT_EQ(cars->GetCurrentHpProgress(true), 0.25f);
    EXPECT_FLOAT_EQ(cars->GetCurrentHpProgress(false), 1.f);
}

TEST_F(CarManagerTest, LocationBossAndCollectors) {
    EXPECT_EQ(cars->GetLocationBoss(), CarType::BossOne);
    PresetManager::SetCurrentLocationType(LocationType::Location3);  // BossThree is not a random boss
    for (int i = 0; i < 10; ++i) {
        const CarType b = cars->GetLocationBoss();
        EXPECT_TRUE(b == CarType::BossOne || b == CarType::BossTwo);
    }
    EXPECT_EQ(cars->GetRandomCollector(), CarType::CollectorOne);
    cars->randomCollectors.clear();
    // The fallback returns the same collector as before, so only the log shows that it was used.
    LogCapture log;
    EXPECT_EQ(cars->GetRandomCollector(), CarType::CollectorOne);
    EXPECT_TRUE(log.Contains("no random collectors"));
}

}  // namespace
}  // namespace lf

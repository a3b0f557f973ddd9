#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "core/LevelConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/road/LaneRunner.h"
#include "platform/tween/TweenService.h"
#include "ui/MainScreen.h"
#include "vehicles/CarBoosterShop.h"
#include "vehicles/VehicleView.h"

namespace lf {
namespace {

// A level of the built "Main" scene that opens with the booster car, started with a tap.
class BoosterCarTest : public MainSceneFixture {
protected:
    // Rebuilds the scene on `level` with the booster car scheduled and the remote config given,
    // and waits for the level to be ready.
    void BoosterLevel(int level, const std::string& remote) {
        scene.reset();
        PrefsStore::Instance().DeleteAll();
        PrefsStore::Instance().SetInt(PlayerManager::LevelKey, level);
        sdk.SetRemoteConfigJson(remote);
        scene = std::make_unique<Scene>("Main");
        scene->MakeActive();
        BuildScene();
        ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 600), 0);
        PlayerManager::Instance()->SetNextLevelWithBoosters(true);
        LevelManager::Instance()->GenerateNextLevel();
        ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 600), 0);
    }
    CarBoosterShop* BoosterCar() const {
        return dynamic_cast<CarBoosterShop*>(CarManager::Instance()->CurrentCarEnemy());
    }
    static bool StoredFlag() {
        return PrefsStore::Instance().GetString(PlayerManager::DataKey).find("\"nextLevelWithBoosters\":true") !=
               std::string::npos;
    }
};

// The car drives up from behind, the shop opens only once it is beside the player, and the
// booster level is struck off only then; closing the shop sends it back once, and the first
// enemy then drives in at full speed even when every other arrival would be in slow motion.
TEST_F(BoosterCarTest, ArrivesFromBehindOpensTheShopAndLeavesOnce) {
    BoosterLevel(3, R"({"BlowSlowMoChance": 100})");
    CarBoosterShop* car = BoosterCar();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(LevelManager::Instance()->CurrentLevelConfig()->CurrentCarType, CarType::BoostersCar);
    VehicleView* view = car->MainCarView();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->GetTransform().LocalPosition().z, CarBoosterShop::WaitZ);
    EXPECT_FLOAT_EQ(car->Runner()->X, CarBoosterShop::WaitX);

    Tap({270.f, 300.f});
    ASSERT_TRUE(LevelManager::Instance()->IsLevelStarted);
    MainScreen* main = MainScreen::Find();
    ASSERT_NE(main, nullptr);
    // On its way: still behind, the shop shut and the booster level still stored.
    ASSERT_GE(FramesUntil([&] { return view->GetTransform().LocalPosition().z > CarBoosterShop::WaitZ + 1.f; }, 180),
              0);
    EXPECT_FALSE(car->HasArrived());
    EXPECT_FALSE(main->BoosterShopOpened());
    EXPECT_TRUE(PlayerManager::Instance()->CurrentData().nextLevelWithBoosters);
    EXPECT_TRUE(StoredFlag());

    ASSERT_GE(FramesUntil([&] { return main->BoosterShopOpened(); }, 300), 0);
    EXPECT_TRUE(car->HasArrived());
    EXPECT_NEAR(view->GetTransform().LocalPosition().z, 0.f, 1e-3f);
    EXPECT_NEAR(car->Runner()->X, 0.f, 1e-3f);
    EXPECT_FALSE(PlayerManager::Instance()->CurrentData().nextLevelWithBoosters);
    EXPECT_FALSE(StoredFlag());

    // Two closes a moment apart: the car drops back once, in its one second, not restarted by
    // the second close.
    MainScreen::OnBoosterShopClosed.Invoke();
    constexpr int Apart = 20;
    FramesUntil([] { return false; }, Apart);
    MainScreen::OnBoosterShopClosed.Invoke();
    const int leaveFrames = static_cast<int>(CarBoosterShop::LeaveSeconds * 60.f);
    EXPECT_GE(FramesUntil([&] { return view->GetTransform().LocalPosition().z <= CarBoosterShop::WaitZ + 1e-3f; },
                          leaveFrames - Apart + 5),
              0);
    EXPECT_NEAR(car->Runner()->X, CarBoosterShop::WaitX, 1e-3f);

    // The first enemy comes in at full speed, and the booster car counted as one encounter.
    const LevelConfig* config = LevelManager::Instance()->CurrentLevelConfig();
    bool slowed = false;
    bool enemyIn = false;
    for (int i = 0; i < 240; ++i) {
        Frame();
        slowed = slowed || Time::TimeScale() < 1.f;
        const CarBase* enemy = CarManager::Instance()->CurrentCarEnemy();
        enemyIn = enemyIn || (enemy && enemy != car && enemy->IsCarActive);
    }
    EXPECT_TRUE(enemyIn);
    EXPECT_FALSE(slowed) << "the first enemy after the booster car never comes in slow motion";
    EXPECT_EQ(config->destroyedCars, 1);

    // A close once it has gone moves nothing.
    MainScreen::OnBoosterShopClosed.Invoke();
    EXPECT_FALSE(TweenService::Get().IsTweening(view->GetGameObject()));
    FramesUntil([] { return false; }, 90);
    EXPECT_EQ(config->destroyedCars, 1);
}

}  // namespace
}  // namespace lf

/*
 * Checks cars built with one or more bodies: how health adds up across them, and how follow speed
 * and the global time scale ease when the player stops or an enemy base is entered. The tests
 * raise static signals, step part of the way and then past the end, and compare the speed or time
 * scale along the way.
 */
#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "platform/core/Time.h"
#include "road/EnemyBasePlacer.h"

namespace lf {
namespace {

class CarBaseTest : public GameFixture {
protected:
    CarBase* MakeCar(int views) {
        CarBase* car = CarLink("Car").Instantiate(scene->Root());
        CarHealth h;
        h.maxHp = 10;
        std::vector<Template<VehicleView>> links(static_cast<size_t>(views), ViewLink("Body"));
        car->CreateCarView(links, h);
        car->StartFollow();
        return car;
    }
    // The cast holds because MakeCar builds its bodies through ViewLink; tests overwrite current
    // to set a body's health.
    static TestView* View(CarBase* car, size_t i) { return static_cast<TestView*>(car->CurrentCarView[i]); }
};

TEST_F(CarBaseTest, AGroupIsDestroyedOnlyWhenEveryBodyIs) {
    CarBase* bikes = MakeCar(3);
    EXPECT_FLOAT_EQ(bikes->GetFullHp(), 30.f);
    View(bikes, 0)->current = 0;
    View(bikes, 1)->current = 0;
    EXPECT_FALSE(bikes->IsAllCarsDestroyed());
    EXPECT_FLOAT_EQ(bikes->GetCurrentHp(), 10.f);
    View(bikes, 2)->current = 0;
    EXPECT_TRUE(bikes->IsAllCarsDestroyed());
    bikes->CleanCars();
    EXPECT_TRUE(bikes->IsAllCarsDestroyed());  // nothing left to fight
}

TEST_F(CarBaseTest, ShopStopTakesRealSecondsEvenInSlowMotion) {
    CarBase* car = MakeCar(1);
    EXPECT_FLOAT_EQ(car->Runner()->FollowSpeed, CarBase::RunSpeed);
    Time::SetTimeScale(0.25f);
    CarManager::OnPlayerCarStop.Invoke(true, 2.f);
    // Half of the 2 s ease has passed. In scaled time the full 2.05 s would count as only about
    // 0.51 s, so the shop speed would not be reached.
    StepFor(1.f);
    EXPECT_GT(car->Runner()->FollowSpeed, CarBase::ShopSpeed);
    EXPECT_LT(car->Runner()->FollowSpeed, CarBase::RunSpeed);
    StepFor(1.05f);
    EXPECT_FLOAT_EQ(car->Runner()->FollowSpeed, CarBase::ShopSpeed);
    EXPECT_FLOAT_EQ(car->RunnerSpeedEvaluate(), 0.f);
    CarManager::OnPlayerCarStop.Invoke(false, 1.5f);
    StepFor(1.6f);
    EXPECT_FLOAT_EQ(car->Runner()->FollowSpeed, CarBase::RunSpeed);
}

TEST_F(CarBaseTest, EnemyBaseSlowsTimeAndLeavingRestoresExactlyOne) {
    CarBase* car = MakeCar(1);
    MakeCar(1);  // two cars run the same tweens
    EnemyBasePlacer::OnBaseStateChanged.Invoke(BaseState::Entered);
    StepFor(1.1f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), CarBase::BaseTimeScale);
    EXPECT_FLOAT_EQ(car->Runner()->FollowSpeed, CarBase::BaseSpeed);
    EnemyBasePlacer::OnBaseStateChanged.Invoke(BaseState::Exit);
    StepFor(0.5f);
    EXPECT_GT(Time::TimeScale(), CarBase::BaseTimeScale);
    EXPECT_LT(Time::TimeScale(), 1.f);
    StepFor(0.6f);
    // Both cars ease the one time scale, so neither may leave it a fraction away from 1.
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_FLOAT_EQ(car->Runner()->FollowSpeed, CarBase::RunSpeed);
    EnemyBasePlacer::OnBaseStateChanged.Invoke(BaseState::None);
    StepFor(0.2f);
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(CarBaseTest, HiddenViewsStillHearTheSignalsAndCleaningStopsTweens) {
    CarBase* car = MakeCar(1);
    car->EnableViews(false);
    EXPECT_FALSE(car->MainCarView()->GetGameObject()->ActiveSelf());
    CarManager::OnPlayerCarStop.Invoke(true, 1.f);
    StepFor(0.5f);
    const float mid = car->Runner()->FollowSpeed;
    EXPECT_LT(mid, CarBase::RunSpeed);
    car->CleanCars();
    StepFor(1.f);
    // Still the speed from half-way: cleaning cancelled the ease and did not finish it.
    EXPECT_FLOAT_EQ(car->Runner()->FollowSpeed, mid);
    EXPECT_TRUE(car->CurrentCarView.empty());
}

}  // namespace
}  // namespace lf

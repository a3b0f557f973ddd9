/*
 * Checks the player's car from the release of fire to the end of the dodge, and what a push does
 * at each stage in between. A release starts a dodge that goes out in the Dodge state and comes
 * back in the Counter state; a push costs the player health unless it lands in Counter, where the
 * enemy pays instead. Further tests cover the wreck, the cases in which no dodge starts, the gun's
 * pitch limit and the firing cooldown. Time passes in stepped frames, and tests with several cases
 * clear the cars before the next level starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleFixture.h"
#include "platform/core/MathUtil.h"

namespace lf {
namespace {

class PlayerCarTest : public VehicleFixture {
protected:
    // Raises the event that letting go of fire raises, so the dodge tests need neither gestures
    // nor the arming delay.
    void Release() { PlayerInputManager::OnShootActivated.Invoke(false); }
};

TEST_F(PlayerCarTest, DodgeGoesOutThenCountersOnTheWayBack) {
    StartLevel();
    CarPlayer* car = PlayerCar();
    ASSERT_NEAR(car->CurrentLaneX(), LaneX, 1e-4f);
    Release();
    EXPECT_TRUE(car->IsDodging());
    EXPECT_EQ(car->CurrentState, PlayerCarState::Dodge);
    EXPECT_EQ(Summary().hero_dodges_count, 1);

    // With the 1 s dodge the way out takes 0.5 s: at 0.25 s the car is 1 unit off its lane, at
    // 0.55 s it is on the way back, and by 1.05 s it is home.
    StepFor(0.25f);
    EXPECT_EQ(car->CurrentState, PlayerCarState::Dodge);
    EXPECT_NEAR(car->CurrentLaneX(), LaneX + 1.f, 0.05f);  // half-way out
    StepFor(0.3f);
    EXPECT_EQ(car->CurrentState, PlayerCarState::Counter);
    Release();  // a dodge cannot restart while one runs
    EXPECT_EQ(Summary().hero_dodges_count, 1);
    StepFor(0.5f);
    EXPECT_EQ(car->CurrentState, PlayerCarState::None);
    EXPECT_FALSE(car->IsDodging());
    EXPECT_FLOAT_EQ(car->CurrentLaneX(), LaneX);
    EXPECT_NEAR(glm::angle(PlayerBody()->GetTransform().LocalRotation()), 0.f, 1e-4f);
}

TEST_F(PlayerCarTest, PushDamagesThePlayerInTheFirstHalfAndTheEnemyInTheSecond) {
    struct Case {
        float dodgeFor;  // seconds into the dodge when the push lands; < 0: no dodge
        bool countered;
    };
    for (const Case c : {Case{-1.f, false}, Case{0.2f, false}, Case{0.7f, true}}) {
        SCOPED_TRACE(c.dodgeFor);
        StartLevel();
        std::vector<PerfectType> perfects;
        Subscription s = LevelManager::OnPerfect.Subscribe([&](PerfectType p) { perfects.push_back(p); });
        CarPlayer* car = PlayerCar();
        const float playerHp = PlayerBody()->CurrentCarHP();
        const float enemyHp = EnemyBody()->CurrentCarHP();
        if (c.dodgeFor >= 0.f) {
            Release();
            StepFor(c.dodgeFor);
        }
        car->CarPushed(10.f);
        if (c.countered) {
            EXPECT_FLOAT_EQ(PlayerBody()->CurrentCarHP(), playerHp);
            // A counter deals the player's own pushDamage, not the 10 passed to CarPushed.
            EXPECT_FLOAT_EQ(EnemyBody()->CurrentCarHP(), enemyHp - PlayerBody()->pushDamage);
            EXPECT_EQ(perfects, std::vector<PerfectType>{PerfectType::Countered});
            EXPECT_EQ(Summary().hero_contrattacks_count, 1);
            EXPECT_EQ(Summary().enemy_successful_atacks_count, 0);
        } else {
            EXPECT_FLOAT_EQ(PlayerBody()->CurrentCarHP(), playerHp - 10.f);
            EXPECT_FLOAT_EQ(EnemyBody()->CurrentCarHP(), enemyHp);
            EXPECT_TRUE(perfects.empty());
            EXPECT_EQ(Summary().enemy_successful_atacks_count, 1);
        }
        // The road push happens whether or not the push was countered.
        EXPECT_EQ(PlayerBody()->roadPushes, 1);
        EXPECT_TRUE(car->IsDodging());  // the knock runs as a motion of its own
        StepFor(1.1f);
        EXPECT_FALSE(car->IsDodging());
        EXPECT_FLOAT_EQ(car->CurrentLaneX(), LaneX);
        // Dropped before the cleanup so that nothing raised there reaches this case's list.
        s.Reset();
        cars->CleanCars();
    }
}

// The counter window is the second half of the dodge: pinned at both edges, for the fixture's
// 1 s dodge and the game's 0.6 s one, 20 ms either side (stepped at 10 ms).
TEST_F(PlayerCarTest, CounterWindowIsTheSecondHalfOfTheDodge) {
    struct Case {
        float dodgeTime;  // the Dodge config's fullTime
        float at;         // seconds after the release when the push lands
        PlayerCarState state;
    };
    const Case cases[] = {
        {1.f, 0.48f, PlayerCarState::Dodge},    {1.f, 0.52f, PlayerCarState::Counter},
        {1.f, 0.98f, PlayerCarState::Counter},  {1.f, 1.04f, PlayerCarState::None},
        {0.6f, 0.28f, PlayerCarState::Dodge},   {0.6f, 0.32f, PlayerCarState::Counter},
        {0.6f, 0.58f, PlayerCarState::Counter}, {0.6f, 0.64f, PlayerCarState::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dodge " << c.dodgeTime << " s, push at " << c.at << " s");
        // Set before StartLevel so that this case's dodge runs with the new time.
        for (PlayerOffsetConfig& o : cars->_offsetConfigs)
            if (o.type == OffsetType::Dodge) o.fullTime = c.dodgeTime;
        StartLevel();
        CarPlayer* car = PlayerCar();
        const float playerHp = PlayerBody()->CurrentCarHP();
        const float enemyHp = EnemyBody()->CurrentCarHP();
        Release();
        // Steps of 10 ms fall on each case's time, 0.48 s being 48 of them, where frames of 1/60 s
        // would land beside it. For the 0.6 s dodge the window opens at 0.3 s, between 0.28 s and
        // 0.32 s; the cases past the end wait 40 ms.
        StepFor(c.at, 0.01f);
        EXPECT_EQ(car->CurrentState, c.state);
        car->CarPushed(10.f);
        if (c.state == PlayerCarState::Counter) {
            EXPECT_FLOAT_EQ(PlayerBody()->CurrentCarHP(), playerHp);
            EXPECT_FLOAT_EQ(EnemyBody()->CurrentCarHP(), enemyHp - PlayerBody()->pushDamage);
        } else {
            EXPECT_FLOAT_EQ(PlayerBody()->CurrentCarHP(), playerHp - 10.f);
            EXPECT_FLOAT_EQ(EnemyBody()->CurrentCarHP(), enemyHp);
        }
        cars->CleanCars();
    }
}

TEST_F(PlayerCarTest, ACounterThatEmptiesTheEnemyWrecksItAtOnce) {
    StartLevel();
    // Health equal to pushDamage leaves exactly 0 after the counter. The wreck and the finished
    // level are checked without a step, so both must follow inside CarPushed.
    EnemyBody()->SetCurrentCarHP(PlayerBody()->pushDamage);
    Release();
    StepFor(0.7f);
    PlayerCar()->CarPushed(10.f);
    EXPECT_TRUE(EnemyBody()->IsCarDestroyed());
    EXPECT_TRUE(levels->CurrentLevelConfig()->IsLevelComplete);
}

TEST_F(PlayerCarTest, APushThatUsesUpTheHealthFailsTheLevelWithoutARoadPush) {
    Sounds();
    StartLevel();
    int deaths = 0;
    Subscription s = CarPlayer::OnPlayedDead.Subscribe([&] { ++deaths; });
    // 10 minus 10 is 0, and 0 already counts as dead.
    PlayerBody()->SetCurrentCarHP(10.f);
    PlayerCar()->CarPushed(10.f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(screens->asked, std::vector<ScreenId>{ScreenId::LevelFailed});
    EXPECT_EQ(sounds->Count("KZcrush"), 1);
    EXPECT_EQ(PlayerBody()->roadPushes, 0);
    EXPECT_TRUE(PlayerBody()->IsCarDestroyed());
    EXPECT_FALSE(PlayerCar()->Runner()->Follow);
    PlayerCar()->CarPushed(10.f);  // a wreck takes no more pushes
    PlayerCar()->CarShooted(10.f, {});
    EXPECT_EQ(deaths, 1);
    StepFor(1.1f);  // the knock's motion is over
    // With the knock over, a refused dodge comes from the wreck and not from a motion still
    // running.
    Release();
    EXPECT_FALSE(PlayerCar()->IsDodging());
    EXPECT_EQ(Summary().hero_dodges_count, 0);
}

TEST_F(PlayerCarTest, NoDodgeWithTheBoosterCarOrAfterTheLastEnemy) {
    for (const bool booster : {true, false}) {
        SCOPED_TRACE(booster);
        StartLevel({{booster ? CarType::BoostersCar : CarType::CarOne, 1}});
        if (!booster) {
            EnemyBody()->SetCurrentCarHP(0.f);
            // Setting the health wrecks nothing by itself; this check does, and with one enemy in
            // the level none is left.
            EnemyCar()->CheckCarHp();
            StepFor(0.6f);
        }
        const float x = PlayerCar()->CurrentLaneX();
        Release();
        EXPECT_FALSE(PlayerCar()->IsDodging());
        EXPECT_EQ(PlayerCar()->CurrentState, PlayerCarState::None);
        StepFor(0.3f);
        EXPECT_FLOAT_EQ(PlayerCar()->CurrentLaneX(), x);
        EXPECT_EQ(Summary().hero_dodges_count, 0);
        cars->CleanCars();
    }
}

TEST_F(PlayerCarTest, WithDodgeOffTheFlagIsSetButTheCarStays) {
    SetRemote(R"({"IsDodgeOn": 0})");
    StartLevel();
    Release();
    EXPECT_TRUE(PlayerCar()->IsDodging());
    EXPECT_EQ(PlayerCar()->CurrentState, PlayerCarState::Dodge);
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(PlayerCar()->CurrentLaneX(), LaneX);
    EXPECT_EQ(Summary().hero_dodges_count, 0);
}

TEST_F(PlayerCarTest, GunNeverPitchesBeyondThirtyDegrees) {
    StartLevel();
    CarPlayer* car = PlayerCar();
    Transform* gun = PlayerBody()->gun;
    const glm::vec3 origin = PlayerBody()->aim->Position();
    const auto pitch = [gun] {
        const glm::vec3 f = gun->Forward();
        // Rounding can push f.y just past 1, where asin gives NaN; the clamp prevents that.
        return std::asin(std::clamp(f.y, -1.f, 1.f)) * Mathf::Rad2Deg;
    };
    // Three offsets ask for far more than 30 degrees, (-5, 20, 1) for about 76; the last, about
    // 11, lies within the limit. Sixty calls give the gun time to turn if it turns gradually.
    for (const glm::vec3 offset : {glm::vec3(-5.f, 20.f, 1.f), glm::vec3(-5.f, -20.f, 1.f),
                                   glm::vec3(0.f, 50.f, 0.1f), glm::vec3(-10.f, 2.f, 3.f)}) {
        for (int i = 0; i < 60; ++i) car->MovePlayerGun(origin + offset);
        EXPECT_LE(std::fabs(pitch()), CarPlayer::MaxGunPitch + 0.01f) << offset.y;
    }
    // A pitched aim tweened back to rest copies only the limited pitch onto the gun.
    PlayerBody()->aim->SetLocalEulerAngles({-70.f, 0.f, 0.f});
    car->TweenAimYaw(CarPlayer::RestAimYaw, 0.2f);
    StepFor(0.3f);
    EXPECT_LE(std::fabs(pitch()), CarPlayer::MaxGunPitch + 0.01f);
}

TEST_F(PlayerCarTest, SettlingTurnsTheGunToTheEnemySide) {
    StartLevel();
    // DeltaAngle compares across the wrap, so 270 and -90 count as equal.
    EXPECT_NEAR(Mathf::DeltaAngle(PlayerBody()->gun->LocalEulerAngles().y, CarPlayer::RestAimYaw), 0.f,
                0.01f);
}

TEST_F(PlayerCarTest, FiresOnTheGunCooldownAndOnlyAtRealTargets) {
    StartLevel();
    CarPlayer* car = PlayerCar();
    ProbeView* body = PlayerBody();
    const glm::vec3 p{-9.f, 0.f, 5.f};
    // Neither of these two calls fires, and neither starts the cooldown, as the driver shot right
    // after them goes out.
    car->PlayerHit(ShootHitType::CarHit, p, nullptr, false);  // a part type without a target
    car->PlayerHit(ShootHitType::None, p, nullptr, true);
    EXPECT_TRUE(body->shots.empty());
    car->PlayerHit(ShootHitType::CarDriver, p, nullptr, false);
    ASSERT_EQ(body->shots.size(), 1u);
    EXPECT_EQ(body->shots[0].first, ShootHitType::CarDriver);
    car->PlayerHit(ShootHitType::None, p, nullptr, false);
    EXPECT_EQ(body->shots.size(), 1u);  // cooling down
    // 0.1 s before the cooldown ends the gun stays silent; 0.15 s later it is 0.05 s past it and
    // fires.
    StepFor(body->shotCd - 0.1f);
    car->PlayerHit(ShootHitType::None, p, nullptr, false);
    EXPECT_EQ(body->shots.size(), 1u);
    StepFor(0.15f);
    car->PlayerHit(ShootHitType::None, p, nullptr, false);
    ASSERT_EQ(body->shots.size(), 2u);
    EXPECT_EQ(body->shots[1].first, ShootHitType::None);

    // After the finish even a driver hit fires nothing.
    car->OnPlayerCarFinish();
    StepFor(1.f);
    car->PlayerHit(ShootHitType::CarDriver, p, nullptr, true);
    EXPECT_EQ(body->shots.size(), 2u);
}

}  // namespace
}  // namespace lf

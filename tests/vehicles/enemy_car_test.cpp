/*
 * Plays enemy-car encounters step by step and checks arrival, ramming, damage and wrecking.
 * Generated cars wait beside the road; starting the level brings the first one in, and its push
 * routine starts once it has reached its lane. The timing tests watch the sound log, the push
 * flags and the health, while the damage tests call the enemy's hit entry directly with a
 * listener, a gun type and a target flag. Gun configs are put in place before the level starts.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "core/RemoteGameConfig.h"
#include "crews/CarDriver.h"
#include "crews/OutfitController.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "weapons/GunsManager.h"

namespace lf {
namespace {

class EnemyCarTest : public VehicleFixture {
protected:
    // Steps until pred holds (at most `limit` seconds); returns the real time then.
    template <class P>
    double StepUntil(P pred, float limit = 5.f) {
        // The predicate is checked before each step, so a condition that already holds costs no
        // frame; the default 5 s allows 300 steps. It is evaluated again below, so it must not
        // change anything.
        for (int i = 0; i < static_cast<int>(limit * 60.f) && !pred(); ++i) Step();
        EXPECT_TRUE(pred());
        return Time::UnscaledTime();
    }
};

TEST_F(EnemyCarTest, WaitsBesideTheRoadAndDrivesIn) {
    Generate({{CarType::CarOne, 1}});
    CarEnemy* enemy = EnemyCar();
    EXPECT_FLOAT_EQ(enemy->Runner()->X, CarEnemy::WaitX);
    EXPECT_FLOAT_EQ(EnemyBody()->GetTransform().LocalPosition().z, CarEnemy::WaitZ);
    EXPECT_FALSE(EnemyBody()->GetGameObject()->ActiveSelf());
    levels->LevelStart();
    Step();
    EXPECT_TRUE(EnemyBody()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(enemy->IsPushRoutineRunning());
    StepFor(2.05f);
    EXPECT_NEAR(enemy->Runner()->X, 0.f, 1e-4f);
    EXPECT_NEAR(EnemyBody()->GetTransform().LocalPosition().z, 0.f, 1e-4f);
    EXPECT_TRUE(enemy->IsPushRoutineRunning());
}

TEST_F(EnemyCarTest, PushCycleTimingAndContact) {
    Sounds();
    Generate({{CarType::CarOne, 1}});
    levels->LevelStart();
    CarEnemy* enemy = EnemyCar();
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        const double start = StepUntil([&] { return enemy->IsPushRoutineRunning(); });
        // The cycle length scales both phases: with c = 1.5 the attack sound is due 1.05 s after
        // the routine starts and the swerve 0.45 s later. The tolerance is one and a half frames,
        // 25 ms.
        const float c = enemy->CurrentPushCycle();
        EXPECT_GE(c, 1.f);
        EXPECT_LE(c, 2.f);
        const size_t played = sounds->Played().size();
        const double attack = StepUntil([&] { return sounds->Played().size() > played; });
        EXPECT_EQ(sounds->Played().back(), "KZattack");
        EXPECT_NEAR(attack - start, 0.7 * c, 1.5 / 60.0);
        const float hp = PlayerBody()->CurrentCarHP();
        // Should the swerve begin and connect within one step, the new hit sound ends the wait as
        // well. Each finished cycle has left one KZhit, which makes the cycle index the count
        // before this push.
        const double swerve = StepUntil([&] { return enemy->IsPushing() || sounds->Count("KZhit") > cycle; });
        EXPECT_NEAR(swerve - attack, 0.3 * c, 1.5 / 60.0);
        StepUntil([&] { return sounds->Count("KZhit") > cycle; }, 1.f);
        EXPECT_LT(sounds->LastVoice("KZhit"), 5);  // a chop sound
        EXPECT_FLOAT_EQ(PlayerBody()->CurrentCarHP(), hp - EnemyBody()->pushDamage);
        // No new push until the car is back in its lane.
        EXPECT_FALSE(enemy->IsPushRoutineRunning());
        StepFor(1.9f);
        EXPECT_FALSE(enemy->IsPushRoutineRunning());
    }
    EXPECT_EQ(Summary().enemy_attacks_count, 3);
    EXPECT_EQ(Summary().enemy_successful_atacks_count, 3);
}

TEST_F(EnemyCarTest, ASwerveThatMissesRaisesDodged) {
    Sounds();
    Generate({{CarType::PoliceCarOne, 1}});
    levels->LevelStart();
    StepFor(0.6f);  // the player has settled
    // Both the car and its first offset config go to 20, so the car's place agrees with its config
    // and stays out of the swerve's reach.
    PlayerCar()->Runner()->X = 20.f;
    cars->_offsetConfigs[0].offsetX = 20.f;
    std::vector<PerfectType> perfects;
    Subscription s = LevelManager::OnPerfect.Subscribe([&](PerfectType p) { perfects.push_back(p); });
    StepUntil([&] { return !perfects.empty(); }, 6.f);
    EXPECT_EQ(perfects, std::vector<PerfectType>{PerfectType::Dodged});
    EXPECT_EQ(sounds->Count("KZattack2"), 1);
    EXPECT_EQ(sounds->Count("KZhit"), 0);
}

TEST_F(EnemyCarTest, PartHitsFollowTheDamageTable) {
    GunsManager* guns = AddManager<GunsManager>("Guns");
    GunConfig gun;
    gun.type = GunType::MachineGun;
    gun.damage = 10.f;
    guns->_gunConfigs = {gun};
    StartLevel();
    ProbeView* body = EnemyBody();
    auto* part = body->GetGameObject()->AddComponent<ShootCarPartListener>();
    part->CurrentHp = 15.f;
    body->currentParts.push_back({part, nullptr});
    const float full = body->CurrentCarHP();

    struct Hit {
        float partHp, carHp;
        bool dropped;
    };
    const float mp = part->HitMPPart();
    // The part starts at 15 with a gun damage of 10. Hit one leaves 5, hit two leaves -5 and drops
    // it, and both cost the car 10 times the part's multiplier. On hit three the dropped part
    // stays at -5 and the car takes the full 10.
    for (const Hit h : {Hit{5.f, full - 10.f * mp, false}, Hit{-5.f, full - 20.f * mp, true},
                        Hit{-5.f, full - 20.f * mp - 10.f, true}}) {
        EnemyCar()->EnemyHitted(ShootHitType::CarHit, {}, part, GunType::MachineGun, true);
        EXPECT_FLOAT_EQ(part->CurrentHp, h.partHp);
        EXPECT_FLOAT_EQ(body->CurrentCarHP(), h.carHp);
        EXPECT_EQ(part->IsPartDroped, h.dropped);
    }
    // Without a target the part is not touched.
    EnemyCar()->EnemyHitted(ShootHitType::CarHit, {}, part, GunType::MachineGun, false);
    EXPECT_FLOAT_EQ(body->CurrentCarHP(), full - 20.f * mp - 10.f);
}

TEST_F(EnemyCarTest, CrewHitsDependOnHelmetsAndShieldingParts) {
    GunsManager* guns = AddManager<GunsManager>("Guns");
    GunConfig gun;
    gun.type = GunType::MachineGun;
    gun.damage = 10.f;
    guns->_gunConfigs = {gun};
    struct Case {
        bool helmet, head;
        float shieldHp;  // < 0: not waiting for a part
        float carDamage, driverDamage;
    };
    const RemoteGameConfig& r = RemoteGameConfig::Current();
    // A bare driver takes the 10 himself; a helmet passes the damage to the car, scaled by the
    // body or head multiplier. A part with 5 health that the driver waits for blocks both, while
    // one at 0 no longer shields, so the last case ends like the first.
    for (const Case c :
         {Case{false, false, -1.f, 0.f, 10.f}, Case{true, false, -1.f, 10.f * r.HitMPChar, 0.f},
          Case{true, true, -1.f, 10.f * r.HitMPCharHead, 0.f}, Case{false, false, 5.f, 0.f, 0.f},
          Case{true, true, 5.f, 0.f, 0.f}, Case{false, false, 0.f, 0.f, 10.f}}) {
        SCOPED_TRACE(testing::Message() << c.helmet << c.head << c.shieldHp);
        StartLevel();
        ProbeView* body = EnemyBody();
        GameObject* crew = scene->CreateObject("Crew", body->GetGameObject());
        auto* driver = crew->AddComponent<CarDriver>();
        driver->CurrentDriverConfig.currentHealth = 50.f;
        driver->_outfitController = crew->AddComponent<OutfitController>();
        driver->_outfitController->IsHelmetOn = c.helmet;
        auto* listener = crew->AddComponent<ShootDriverListener>();
        listener->driver = driver;
        listener->isHead = c.head;
        if (c.shieldHp >= 0.f) {
            auto* roof = crew->AddComponent<ShootCarPartListener>();
            roof->CurrentHp = c.shieldHp;
            driver->WaitForPart = roof;
        }
        body->AddCrew(driver);
        // Read after the crew member joins, so the difference below comes from the hit alone.
        const float hp = body->CurrentCarHP();
        // The target flag is false here, yet driver hits still count, unlike the part hit in the
        // test above.
        EnemyCar()->EnemyHitted(ShootHitType::CarDriver, {}, listener, GunType::MachineGun, false);
        EXPECT_FLOAT_EQ(body->CurrentCarHP(), hp - c.carDamage);
        EXPECT_FLOAT_EQ(driver->CurrentDriverConfig.currentHealth, 50.f - c.driverDamage);
        cars->CleanCars();
        Step();
    }
}

TEST_F(EnemyCarTest, OnlyRocketsShakeAndNotTwiceAtOnce) {
    StartLevel();
    CarEnemy* enemy = EnemyCar();
    enemy->EnemyHitted(ShootHitType::CarHit, {}, nullptr, GunType::Minigun, true);
    EXPECT_FALSE(enemy->HittedByRocket);
    enemy->EnemyHitted(ShootHitType::CarHit, {}, nullptr, GunType::BoomR, true);
    EXPECT_TRUE(enemy->HittedByRocket);
    StepFor(0.5f);
    // At the last check 1.05 s have passed since the first rocket but just 0.55 s since this one,
    // so a restart would show as a flag still set.
    enemy->EnemyHitted(ShootHitType::CarHit, {}, nullptr, GunType::RX4, true);  // not restarted
    StepFor(0.55f);
    EXPECT_FALSE(enemy->HittedByRocket);
    EXPECT_NEAR(EnemyBody()->GetTransform().LocalEulerAngles().z, 0.f, 0.01f);
}

TEST_F(EnemyCarTest, WreckedWhenHealthIsGoneAndWaitingCarsIgnoreHits) {
    Sounds();
    StartLevel({{CarType::CarOne, 1}, {CarType::CarTwo, 1}});
    CarEnemy* first = EnemyCar();
    CarEnemy* second = dynamic_cast<CarEnemy*>(cars->GeneratedCar(1));
    ASSERT_NE(second, nullptr);
    static_cast<ProbeView*>(second->MainCarView())->SetCurrentCarHP(0.f);
    second->EnemyHitted(ShootHitType::CarDriver, {}, nullptr, GunType::MachineGun, true);
    EXPECT_FALSE(second->MainCarView()->IsCarDestroyed());

    // Setting the health does not wreck the car by itself; the following hit, with no listener,
    // brings the wreck about.
    EnemyBody()->SetCurrentCarHP(0.f);
    first->EnemyHitted(ShootHitType::CarDriver, {}, nullptr, GunType::MachineGun, true);
    EXPECT_TRUE(first->MainCarView()->IsCarDestroyed());
    EXPECT_FALSE(first->Runner()->Follow);
    EXPECT_FALSE(first->IsPushRoutineRunning());
    EXPECT_EQ(sounds->Count("KZcrush"), 1);
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 1);
    EXPECT_EQ(cars->CurrentCarEnemy(), second);
    first->EnemyHitted(ShootHitType::CarDriver, {}, nullptr, GunType::MachineGun, true);
    EXPECT_EQ(sounds->Count("KZcrush"), 1);
}

}  // namespace
}  // namespace lf

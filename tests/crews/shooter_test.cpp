/*
 * Checks when an enemy gunner fires and what makes it stop. Each test builds a shooter on an enemy
 * car with a player car to aim at, steps once, calls StartBehaviour and then advances frames while
 * watching ShotsFired and IsShooting. The player double records the damage and target of each
 * shot, which the timing test reads back.
 */
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "crews/CarDriverShooter.h"
#include "vehicles/CarPlayer.h"
#include "weapons/BulletBase.h"

namespace lf {
namespace {

class ShooterTest : public DriverFixture {
protected:
    // Creates the player car as well, so tests can use player and PlayerView() straight after this
    // call.
    CarDriverShooter* MakeShooter(float shootCd) {
        MakePlayerCar();
        GameObject* car = scene->CreateObject("EnemyCar");
        auto* s = MakeCharacter<CarDriverShooter>(AnimationType::Gunner, 50.f, car);
        s->CurrentDriverConfig.shootCd = shootCd;
        s->CurrentDriverConfig.shootDamage = 4.f;
        s->_bulletLink =
            Template<BulletBase>("Bullet", [](GameObject* g) { return g->AddComponent<BulletBase>(); });
        return s;
    }
    // Seconds from now until the shooter's next shot, frame by frame, or -1 within `limit`.
    float TimeToNextShot(CarDriverShooter* s, float limit) {
        const int before = s->ShotsFired();
        // Time is added after the step, so the result includes the frame that fired. Callers allow
        // 0.04 s, a little over two frames of 1/60 s.
        for (float t = 0.f; t < limit;) {
            Step();
            t += 1.f / 60.f;
            if (s->ShotsFired() > before) return t;
        }
        return -1.f;
    }
};

TEST_F(ShooterTest, FirstShotEarlyThenEveryCooldownPlusAim) {
    CarDriverShooter* s = MakeShooter(2.f);
    Step();
    s->StartBehaviour();
    EXPECT_NEAR(TimeToNextShot(s, 5.f), 0.7f, 0.04f);
    // Later shots are a cooldown plus the aim apart: 2 + 0.5 = 2.5 s.
    EXPECT_NEAR(TimeToNextShot(s, 5.f), 2.5f, 0.04f);
    EXPECT_NEAR(TimeToNextShot(s, 5.f), 2.5f, 0.04f);
    EXPECT_EQ(player->shots, (std::vector<float>{4.f, 4.f, 4.f}));
    EXPECT_EQ(sounds->Count(SoundManager::EnemyGunKey), 3);
    EXPECT_EQ(s->_driverAnimator->TriggerCount(CharacterAnimator::ShootTrigger), 3);
    // Aimed around the player car.
    const glm::vec3 d = player->shotTargets[0];
    EXPECT_LE(std::abs(d.x), 0.5f);
    EXPECT_LE(std::abs(d.y), 0.5f);
    EXPECT_LE(std::abs(d.z), 2.f);
}

TEST_F(ShooterTest, RestartAfterTheFirstShotWaitsTheFullCooldown) {
    CarDriverShooter* s = MakeShooter(2.f);
    Step();
    s->StartBehaviour();
    ASSERT_GT(TimeToNextShot(s, 5.f), 0.f);
    // A second start must not bring back the early first shot, so the next one comes after 2.5 s
    // and not 0.7 s.
    s->StartBehaviour();
    EXPECT_NEAR(TimeToNextShot(s, 5.f), 2.5f, 0.04f);
}

TEST_F(ShooterTest, BulletsAreReused) {
    CarDriverShooter* s = MakeShooter(0.5f);
    Step();
    s->StartBehaviour();
    // A cooldown of 0.5 s plus 0.5 s of aim gives about one shot a second, so 5 s has room for at
    // least four.
    StepFor(5.f);
    ASSERT_GE(s->ShotsFired(), 4);
    int bullets = 0;
    GameObject* car = s->GetGameObject()->Parent();
    for (size_t i = 0; i < car->ChildCount(); ++i)
        bullets += car->Child(i)->GetComponent<BulletBase>() != nullptr;
    EXPECT_EQ(bullets, 1);  // each flight (0.2 s) ends before the next shot
}

TEST_F(ShooterTest, StopsWhenThePlayerDies) {
    CarDriverShooter* s = MakeShooter(1.f);
    Step();
    s->StartBehaviour();
    // This ends inside the wait for the first shot, so the event has to cancel a shot that is
    // already pending.
    StepFor(0.3f);
    CarPlayer::OnPlayedDead.Invoke();
    EXPECT_FALSE(s->IsShooting());
    StepFor(5.f);
    EXPECT_EQ(s->ShotsFired(), 0);
}

TEST_F(ShooterTest, StopsWhenDroppedAndNeverStartsAgain) {
    CarDriverShooter* s = MakeShooter(1.f);
    Step();
    s->StartBehaviour();
    s->DropDriver(DriverDropType::Driver);
    EXPECT_FALSE(s->IsShooting());
    s->StartBehaviour();
    EXPECT_FALSE(s->IsShooting());
    StepFor(3.f);
    EXPECT_EQ(s->ShotsFired(), 0);
}

TEST_F(ShooterTest, NoShootingAtAWreck) {
    CarDriverShooter* s = MakeShooter(1.f);
    Step();
    PlayerView()->hp = 0.f;
    s->StartBehaviour();
    EXPECT_FALSE(s->IsShooting());
}

TEST_F(ShooterTest, StopsOnceItsShotWrecksThePlayer) {
    CarDriverShooter* s = MakeShooter(1.f);
    Step();
    // Equal to the damage of one shot, so the first hit leaves 0. The 4 s that follow would have
    // room for a second shot.
    PlayerView()->hp = 4.f;
    s->StartBehaviour();
    StepFor(4.f);
    EXPECT_EQ(s->ShotsFired(), 1);
    EXPECT_FALSE(s->IsShooting());
}

}  // namespace
}  // namespace lf

/*
 * Checks that combat stops allocating memory once it is warm. Each test sets up a fight, runs it
 * for a few seconds so that pools and buffers reach their working size, then switches on the
 * counter from CountingNew.h for 5 s and expects zero allocations. Shot counts are compared as
 * well, so a fight that stood still cannot pass.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "MountFixture.h"
#include "crews/CarDriverShooter.h"
#include "crews/ShootCarPartListener.h"
#include "weapons/BulletBase.h"

#include "CountingNew.h"

namespace lf {
namespace {

// The fight's sounds go through the real sound manager, whose recording back end has its room
// reserved, so only the game's own allocations are counted.
class SteadyAllocTest : public MountFixture {};

TEST_F(SteadyAllocTest, AFightAllocatesNothingOnceWarm) {
    MakePlayerCar();
    // The player double records each shot in these vectors; without the reserve their growth would
    // be counted as allocations of the game.
    player->shots.reserve(1024);
    player->shotTargets.reserve(1024);
    PlayerView()->hp = 1e9f;
    GameObject* car = scene->CreateObject("EnemyCar");
    auto* shooter = MakeCharacter<CarDriverShooter>(AnimationType::Gunner, 1e9f, car);
    shooter->CurrentDriverConfig.shootCd = 0.3f;
    shooter->_bulletLink =
        Template<BulletBase>("Bullet", [](GameObject* g) { return g->AddComponent<BulletBase>(); });
    auto* part = car->CreateChild("Door")->AddComponent<ShootCarPartListener>();
    part->SetListenerHP(1e9f);
    Step();
    shooter->StartBehaviour();
    // Each frame also hits the driver and the door once, so the paths for taking damage are
    // measured along with the shooting.
    auto fight = [&](float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            Step();
            shooter->OnDriverHit(shooter->GetTransform().Position(), false, 1.f, GunType::MachineGun);
            part->OnShotHitted(1.f);
        }
    };
    fight(2.f);  // pools, routine frames and tween records warm up
    const int shotsBefore = shooter->ShotsFired();
    // The count is cleared before counting starts, and counting ends before the checks, so the
    // test's own work stays out of the result.
    newCount = 0;
    countNews = true;
    fight(5.f);
    countNews = false;
    // A 0.3 s cooldown plus 0.5 s of aim is 0.8 s a shot, so 5 s gives about six.
    EXPECT_GT(shooter->ShotsFired(), shotsBefore + 5);
    EXPECT_EQ(newCount.load(), 0);
}

TEST_F(SteadyAllocTest, BossBurstsAndMountedGunsAllocateNothingOnceWarm) {
    CarViewEnemy* view = EnemyView(1.f, 0.25f, 0.25f);
    player->shots.reserve(4096);
    player->shotTargets.reserve(4096);
    PlayerView()->hp = 1e9f;
    CharacterSocketGun* socket = GunnerMount(view, 2);
    EnemyCarGunTurret* turret = Turret(view, 3);
    CarDriverBigBoss* boss = MakeBoss(0.6f, 1e9f);
    Step();
    socket->StartBehaviour();
    turret->StartBehaviour();
    boss->StartBehaviour();
    StepFor(3.f);  // bullets, routine frames and sound voices warm up
    const int before = boss->ShotsFired() + turret->fire.ShotsFired() + socket->fire.ShotsFired();
    newCount = 0;
    countNews = true;
    StepFor(5.f);
    countNews = false;
    // The three weapons together must fire more than 40 times in 5 s, over eight shots a second.
    EXPECT_GT(boss->ShotsFired() + turret->fire.ShotsFired() + socket->fire.ShotsFired(), before + 40);
    EXPECT_EQ(newCount.load(), 0);
}

}  // namespace
}  // namespace lf

/*
 * Checks how enemy guns fire at the player car: gunner mounts and turrets, which share
 * GunMountFire, and the big boss, who fires in bursts. A mount begins with StartBehaviour, fires a
 * frame later, and then waits out its cooldown between shots while the gun swings after a pivot
 * aimed at the player. Damage reaches the player at the moment of firing, so the tests read it
 * from the player's list of shots without waiting for bullets. Firing ends when the gunner or boss
 * drops, the car is wrecked or the player dies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MountFixture.h"
#include "crews/CarDriverBigBoss.h"
#include "crews/CarViewEnemy.h"
#include "crews/CharacterSocketGun.h"
#include "crews/EnemyCarGunTurret.h"
#include "platform/core/MathUtil.h"
#include "vehicles/CarPlayer.h"
#include "weapons/BulletBase.h"

namespace lf {
namespace {

// The indices of the muzzles shown now.
std::vector<int> Shown(const MuzzleCycle& muzzles) {
    std::vector<int> shown;
    for (size_t i = 0; i < muzzles.shootPoses.size(); ++i)
        if (muzzles.shootPoses[i]->GetGameObject()->ActiveSelf()) shown.push_back(static_cast<int>(i));
    return shown;
}

class MountTest : public MountFixture {};

// The view gives the cooldown a range of 1 to 3 s, and each mount draws its own value from it.
// Three intervals in a row are held against the same number, so a mount that drew again after each
// shot would be caught.
TEST_F(MountTest, FirstShotAFrameAfterStartingThenOneIntervalDrawnOnce) {
    CarViewEnemy* view = EnemyView(2.f, 1.f, 3.f);
    CharacterSocketGun* gunner = GunnerMount(view, 1);
    EnemyCarGunTurret* turret = Turret(view, 1);
    Step();
    for (GunMountFire* fire : {&gunner->fire, &turret->fire}) {
        EXPECT_GE(fire->ShootCd(), 1.f);
        EXPECT_LE(fire->ShootCd(), 3.f);
    }
    gunner->StartBehaviour();
    turret->StartBehaviour();
    for (GunMountFire* fire : {&gunner->fire, &turret->fire}) EXPECT_TRUE(fire->IsFollowing());
    Step();
    EXPECT_EQ(gunner->fire.ShotsFired(), 1);
    EXPECT_EQ(turret->fire.ShotsFired(), 1);

    // The cooldown, counted frame by frame, and one frame more.
    const int expected = static_cast<int>(std::ceil(gunner->fire.ShootCd() * 60.f - 1e-3f)) + 1;
    for (int shot = 0; shot < 3; ++shot) {
        const int frames = FramesToShot(gunner->fire);
        EXPECT_NEAR(frames, expected, 1) << "shot " << shot + 2;
    }
    // One opening shot and three timed ones from the gunner make 4. The turret adds as many as its
    // own cooldown allows, so only a lower bound is known.
    EXPECT_GE(player->shots.size(), 4u);
}

TEST_F(MountTest, MuzzlesFireInTurnWithOnlyTheFiringOneShown) {
    CarViewEnemy* view = EnemyView(1.f, 0.2f, 0.2f);
    EnemyCarGunTurret* turret = Turret(view, 3);
    EXPECT_TRUE(Shown(turret->fire.muzzles).empty());  // hidden at set-up
    Step();
    turret->StartBehaviour();
    std::vector<int> order;
    for (int shot = 0; shot < 4; ++shot) {
        ASSERT_GT(FramesToShot(turret->fire), 0);
        const std::vector<int> shown = Shown(turret->fire.muzzles);
        ASSERT_EQ(shown.size(), 1u);
        order.push_back(shown[0]);
    }
    // The turn moves on before a shot, so the first one leaves muzzle 1 and muzzle 0 comes up only
    // after the last.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

// The car's gun damage of 2 times its multiplier of 1.5 gives 3. With the multiplier changed to 2
// between shots, the next one deals 4, so the product cannot have been stored at the start.
TEST_F(MountTest, DamageIsTheCarsGunDamageReadWhenTheShotIsFired) {
    CarViewEnemy* view = EnemyView(2.f, 0.5f, 0.5f, 1.5f);
    CharacterSocketGun* socket = GunnerMount(view, 1);
    Step();
    socket->StartBehaviour();
    ASSERT_GT(FramesToShot(socket->fire), 0);
    // Landed the moment it was fired: the bullet is still on its way.
    ASSERT_EQ(player->shots.size(), 1u);
    EXPECT_FLOAT_EQ(player->shots[0], 3.f);
    EXPECT_EQ(socket->fire.Bullets().FlyingCount(), 1u);
    // The aim point is scattered along z only, by at most AimJitterZ either way; x stays exact.
    EXPECT_LE(std::abs(player->shotTargets[0].z), GunMountFire::AimJitterZ);
    EXPECT_FLOAT_EQ(player->shotTargets[0].x, 0.f);

    view->DamageMp = 2.f;
    ASSERT_GT(FramesToShot(socket->fire), 0);
    EXPECT_FLOAT_EQ(player->shots[1], 4.f);
}

// A gunner mount depends on its gunner and falls silent the moment he drops, whereas a turret on
// the same car needs no one and goes on. With a cooldown of 0.3 s it should manage about three
// shots in the following second, and at least two are required.
TEST_F(MountTest, ADroppedGunnerSilencesItsMountWhileTurretsFireUntilTheCarIsWrecked) {
    CarViewEnemy* view = EnemyView(1.f, 0.3f, 0.3f);
    CarDriverBase* gunner = nullptr;
    CharacterSocketGun* socket = GunnerMount(view, 1, &gunner);
    EnemyCarGunTurret* turret = Turret(view, 2);
    Step();
    socket->StartBehaviour();
    turret->StartBehaviour();
    StepFor(0.5f);
    ASSERT_GT(socket->fire.ShotsFired(), 0);

    gunner->DropDriver(DriverDropType::Driver);
    EXPECT_FALSE(socket->fire.IsFiring(*socket));
    EXPECT_FALSE(socket->fire.IsFollowing());
    const int socketShots = socket->fire.ShotsFired();
    const int turretShots = turret->fire.ShotsFired();
    StepFor(1.f);
    EXPECT_EQ(socket->fire.ShotsFired(), socketShots);
    EXPECT_GT(turret->fire.ShotsFired(), turretShots + 1);

    // A car wrecked during a cooldown does not get its next shot off.
    view->DestroyCar();
    const int wreckedAt = turret->fire.ShotsFired();
    // Covers several cooldowns, so a shot that was still pending would show up.
    StepFor(1.f);
    EXPECT_EQ(turret->fire.ShotsFired(), wreckedAt);
}

TEST_F(MountTest, ThePlayersDeathStopsTheTurrets) {
    CarViewEnemy* view = EnemyView(1.f, 0.3f, 0.3f);
    EnemyCarGunTurret* turret = Turret(view, 1);
    // The turret has to be on the view's list, as the view is what passes the player's death on to
    // its guns.
    view->carGuns.push_back(turret);
    Step();
    turret->StartBehaviour();
    StepFor(0.2f);
    CarPlayer::OnPlayedDead.Invoke();  // the view passes it on
    EXPECT_FALSE(turret->fire.IsFiring(*turret));
    const int fired = turret->fire.ShotsFired();
    StepFor(1.f);
    EXPECT_EQ(turret->fire.ShotsFired(), fired);
}

TEST_F(MountTest, TheGunSwingsAfterItsPivotInYawOnly) {
    // A cooldown of 5 s leaves the pivot alone during the checks, since the next shot would aim it
    // again.
    CarViewEnemy* view = EnemyView(1.f, 5.f, 5.f);
    player->GetTransform().SetPosition({5.f, 0.f, 5.f});
    EnemyCarGunTurret* turret = Turret(view, 1);
    Step();
    turret->StartBehaviour();
    Step();  // the first shot: the pivot points at the player car, the gun has to follow
    Transform& gun = turret->GetTransform();
    const float target = turret->fire.fakeGun->LocalEulerAngles().y;
    // DeltaAngle takes the short way round, so 359 and 1 degrees are 2 apart and not 358.
    float gap = std::abs(Mathf::DeltaAngle(gun.LocalEulerAngles().y, target));
    ASSERT_GT(gap, 10.f);
    Step();
    const float next = std::abs(Mathf::DeltaAngle(gun.LocalEulerAngles().y, target));
    // Each frame closes a fixed share of what is left. If the factor were 0.1, a gap of 40 degrees
    // would shrink to 36 and then to 32.4, so the gun slows down as it nears the pivot.
    EXPECT_NEAR(next, gap * (1.f - GunMountFire::FollowFactor), 0.5f);
    StepFor(1.f);
    EXPECT_NEAR(Mathf::DeltaAngle(gun.LocalEulerAngles().y, target), 0.f, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(gun.LocalEulerAngles().x, 0.f), 0.f, 1e-3f);
}

class BossTest : public MountFixture {};

// SetDriverConfig puts a new pivot between slot and boss, so the chain becomes slot, pivot, boss.
// The slot is turned by 30 degrees to show that the facing in the world survives the change of
// parent. The cooldown of 4 s is halved to 2.
TEST_F(BossTest, ThePivotTakesTheBossesPlaceAndKeepsItsFacing) {
    GameObject* slot = scene->CreateObject("Slot");
    slot->GetTransform().SetEulerAngles({0.f, 30.f, 0.f});
    GameObject* root = scene->CreateObject("Boss", slot);
    auto* boss = root->AddComponent<CarDriverBigBoss>();
    const glm::vec3 forward = root->GetTransform().Forward();
    CarDriverConfig cfg;
    cfg.shootCd = 4.f;
    boss->SetDriverConfig(cfg);
    ASSERT_NE(boss->FakeGun(), nullptr);
    EXPECT_EQ(root->GetTransform().Parent(), boss->FakeGun());
    EXPECT_EQ(boss->FakeGun()->Parent(), &slot->GetTransform());
    EXPECT_NEAR(glm::length(root->GetTransform().Forward() - forward), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(boss->ShootCd(), 2.f);
}

// Ten shots come 0.1 s apart, which is 6 frames at 60 a second. From the last shot of a burst to
// the first of the next are 0.1 + 2 = 2.1 s, or 126 frames, and the tolerance is 3.5 frames.
TEST_F(BossTest, TenShotBurstsAtOnceThenHalfTheCooldownAfterEachBurst) {
    CarDriverBigBoss* boss = MakeBoss(4.f);
    Step();
    boss->StartBehaviour();
    EXPECT_TRUE(boss->IsFollowing());
    const std::vector<int> frames = ShotFrames(boss, 20);
    // An assertion that stops the test, because the indexing below needs all 20 entries.
    ASSERT_EQ(frames.size(), 20u);
    EXPECT_EQ(frames[0], 1);  // the first burst one frame after starting
    for (int i = 1; i < 10; ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 6, 1) << "shot " << i;
    // The burst ends 0.1 s after its last shot; the next one starts 2 s (+ two frames) later.
    const float gap = static_cast<float>(frames[10] - frames[9]) / 60.f;
    EXPECT_NEAR(gap, 0.1f + 2.f, 3.5f / 60.f);
    EXPECT_EQ(boss->BurstsFired(), 2);
    // Every shot hit the player when it was fired.
    EXPECT_EQ(player->shots.size(), 20u);
    for (float d : player->shots) EXPECT_FLOAT_EQ(d, 2.f);
}

TEST_F(BossTest, MuzzlesTakeTurnsOneAtATime) {
    CarDriverBigBoss* boss = MakeBoss(4.f);
    Step();
    boss->StartBehaviour();
    std::vector<int> order;
    for (int shot = 0; shot < 5; ++shot) {
        ASSERT_EQ(ShotFrames(boss, 1).size(), 1u);
        const std::vector<int> shown = Shown(boss->muzzles);
        ASSERT_EQ(shown.size(), 1u);
        order.push_back(shown[0]);
    }
    // With four muzzles the turn again starts at 1 and wraps from 3 to 0.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(BossTest, ADeadOrDroppedBossDoesNotFire) {
    // The second argument is the health: a boss at 0 must not even begin to follow the player.
    CarDriverBigBoss* dead = MakeBoss(4.f, 0.f);
    Step();
    dead->StartBehaviour();
    EXPECT_FALSE(dead->IsFiring());
    EXPECT_FALSE(dead->IsFollowing());
    StepFor(1.f);
    EXPECT_EQ(dead->ShotsFired(), 0);

    CarDriverBigBoss* boss = MakeBoss(4.f);
    Step();
    boss->StartBehaviour();
    // A burst takes about a second, so the boss drops in the middle of one and its remaining shots
    // must be given up.
    StepFor(0.25f);
    boss->DropDriver(DriverDropType::Driver);
    const int fired = boss->ShotsFired();
    EXPECT_GT(fired, 0);
    EXPECT_FALSE(boss->IsFiring());
    // Longer than the 2 s between bursts, so a next burst would be noticed too.
    StepFor(3.f);
    EXPECT_EQ(boss->ShotsFired(), fired);
}

// Both bosses are alike except for their place, so the view is what decides. OnBase is set before
// StartBehaviour, where the difference has to show.
TEST_F(BossTest, OnABaseTheBossStartsOnlyInView) {
    AddFloatingTexts(*scene);  // a camera rig behind the origin looking down +z
    CarDriverBigBoss* seen = MakeBoss(4.f);
    seen->CurrentDriverConfig.OnBase = true;
    CarDriverBigBoss* hidden = MakeBoss(4.f);
    hidden->CurrentDriverConfig.OnBase = true;
    // Moves the parent of the pivot, and with it the pivot and the boss.
    hidden->FakeGun()->Parent()->SetPosition({0.f, 0.f, -40.f});  // behind the camera
    Step();
    seen->StartBehaviour();
    hidden->StartBehaviour();
    StepFor(0.5f);
    EXPECT_GT(seen->ShotsFired(), 0);
    EXPECT_EQ(hidden->ShotsFired(), 0);
}

TEST_F(BossTest, ThePivotTurnsTowardsThePlayerInYawOnly) {
    CarDriverBigBoss* boss = MakeBoss(4.f);
    Step();
    boss->StartBehaviour();
    StepFor(1.f);
    const glm::vec3 d = PlayerView()->GetTransform().Position() - boss->FakeGun()->Position();
    // Too close to the player the direction would mean little, so some distance on the ground is
    // required first.
    ASSERT_GT(std::abs(d.x) + std::abs(d.z), 1.f);
    // With x before z the angle is a yaw counted from +z: an offset of 5 and 5 gives 45 degrees.
    const float expected = glm::degrees(std::atan2(d.x, d.z));
    // Near the jittered aim point, turned in yaw only.
    const float yaw = boss->FakeGun()->EulerAngles().y;
    // The wide limit of 20 degrees leaves room for the scatter of the aim point, whereas the pitch
    // must stay at zero.
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, expected), 0.f, 20.f);
    EXPECT_NEAR(Mathf::DeltaAngle(boss->FakeGun()->EulerAngles().x, 0.f), 0.f, 1e-3f);
}

}  // namespace
}  // namespace lf

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "WeaponsFixture.h"
#include "feedback/VibroController.h"
#include "weapons/GunMachinegun.h"
#include "weapons/GunRocketLauncher.h"

#include "CountingNew.h"

namespace lf {
namespace {

// The shots' sounds go through the real sound manager, whose recording back end has its room
// reserved, so only the game's own allocations are counted.
class FireAllocTest : public WeaponsFixture {};

TEST_F(FireAllocTest, SteadyFireAllocatesNothingOnceThePoolsAreWarm) {
    HitProbeCar* enemy = BringInEnemy();
    enemy->hits.reserve(4096);
    // The road keeps building segments as it scrolls; that is the road's business, not the guns'.
    if (TrackGenerator* road = levels->CurrentGenerator()) road->GetGameObject()->SetActive(false);
    // Six parts of one view where the rockets land, found by the blast's physics query.
    GameObject* view = PlaceView("view");
    for (int i = 0; i < 6; ++i) PlacePart({0.1f * static_cast<float>(i), 1.f, 12.f}, view);
    // The recording haptics keep every pattern; the switch keeps them out of the count.
    VibroController::SetVibroOn(false);

    GameObject* socket = scene->CreateObject("socket");
    const auto make = [&](auto* gun, GunConfig& config) {
        gun->CurrentConfig = &config;
        gun->shootPoses = {&gun->GetGameObject()->CreateChild("Muzzle")->GetTransform()};
        gun->_bulletLink = BulletLink();
        gun->_gunFireFXLink = FxLink(0.15f);
        return gun;
    };
    GunConfig mgConfig = Config(GunType::MachineGun, 4, 0.15f, 0.12f, 1000, 1);
    GunConfig rocketConfig = Config(GunType::BoomR, 0, 0.7f, 0.35f, 12, 8);
    auto* mg = make(socket->CreateChild("mg")->AddComponent<GunMachinegun>(), mgConfig);
    auto* rocket = make(socket->CreateChild("rocket")->AddComponent<GunRocketLauncher>(), rocketConfig);
    rocket->blowFx = FxLink(1.2f);
    ShootListener* aimed = Listener(100);

    float mgTimer = 0.f, rocketTimer = 0.f;
    const auto frame = [&] {
        const float dt = 1.f / 60.f;
        mgTimer += dt;
        rocketTimer += dt;
        if (mgTimer >= mgConfig.shotCD) {
            mgTimer = 0.f;
            mg->StartBullet({0.f, 1.f, 12.f}, aimed, ShootHitType::CarHit, true);
        }
        if (rocketTimer >= rocketConfig.shotCD) {
            rocketTimer = 0.f;
            rocket->PlayBeforeShotSound();
            rocket->StartBullet({0.f, 1.f, 12.f}, aimed, ShootHitType::CarHit, true);
        }
        Step();
    };
    for (int i = 0; i < 180; ++i) frame();
    const size_t hitsBefore = enemy->hits.size();

    newCount = 0;
    countNews = true;
    for (int i = 0; i < 600; ++i) frame();
    countNews = false;

    EXPECT_EQ(newCount.load(), 0);
    EXPECT_GT(enemy->hits.size(), hitsBefore + 60);  // the fire really landed
    EXPECT_EQ(mg->BulletsPool().CreatedCount(), 1u);
    EXPECT_EQ(rocket->BulletsPool().CreatedCount(), 1u);
}

}  // namespace
}  // namespace lf

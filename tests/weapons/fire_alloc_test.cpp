#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "WeaponsFixture.h"
#include "weapons/GunMachinegun.h"
#include "weapons/GunRocketLauncher.h"

#include "CountingNew.h"

namespace lf {
namespace {

// Hooks that record nothing, so only the guns' own allocations are counted.
struct QuietHooks : WeaponHooks {
    std::vector<PlacedSplash> world;
    void CollectSplash(glm::vec3 center, float radius, bool, std::vector<SplashHit>& out) override {
        for (const PlacedSplash& p : world)
            if (glm::distance(p.pos, center) <= radius) out.push_back(p.hit);
    }
};

class FireAllocTest : public WeaponsFixture {
protected:
    void TearDown() override {
        WeaponHooks::Uninstall(&quiet);
        WeaponsFixture::TearDown();
    }
    QuietHooks quiet;
};

TEST_F(FireAllocTest, SteadyFireAllocatesNothingOnceThePoolsAreWarm) {
#ifndef LF_COUNT_NEWS
    GTEST_SKIP() << "allocations are not counted under the sanitizers";
#endif
    HitProbeCar* enemy = BringInEnemy();
    enemy->hits.reserve(4096);
    // The road keeps building segments as it scrolls; that is the road's business, not the guns'.
    if (TrackGenerator* road = levels->CurrentGenerator()) road->GetGameObject()->SetActive(false);
    WeaponHooks::Install(&quiet);
    GameObject* view = scene->CreateObject("view");
    for (int i = 0; i < 6; ++i) {
        SplashHit h;
        h.drop = scene->CreateObject("part");
        h.dropListener = Listener(i);
        h.dropCanBeDropped = true;
        h.view = view;
        quiet.world.push_back({{0.f, 1.f, 12.f}, h});
    }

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

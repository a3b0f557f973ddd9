/*
 * Builds guns by hand on a socket, fires them at probe targets and checks muzzles, flights, pools,
 * sounds, flames and rocket blasts. MakeGun wires what the gun classes share, and the two derived
 * fixtures add flame or blast effects. A bullet gun's StartBullet reports to the probe only after
 * enough time has been stepped for the flight, whereas channelled shots and direct CheckAround
 * calls report at once. Configs are passed by reference and must outlive the shots made with them.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/GunFlameThrower.h"
#include "weapons/GunLightningGun.h"
#include "weapons/GunMachinegun.h"
#include "weapons/GunMinigun.h"
#include "weapons/GunPlasmagun.h"
#include "weapons/GunPulse.h"
#include "weapons/GunRocketLauncher.h"
#include "weapons/GunZBeam.h"

namespace lf {
namespace {

class GunsTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        socket = scene->CreateObject("gunSocket");
        socket->GetTransform().SetPosition({0.f, 1.f, 0.f});
    }

    // A gun on the socket with `muzzles` muzzles one unit apart along x.
    template <class G>
    G* MakeGun(GunType type, int muzzles, GunConfig& config) {
        // The gun hangs under the socket, and its bullets become children of the socket too, so
        // they can outlive the gun.
        GameObject* go = socket->CreateChild(EnumText(type));
        for (int i = 0; i < muzzles; ++i) {
            GameObject* m = go->CreateChild("Muzzle_" + std::to_string(i));
            m->GetTransform().SetLocalPosition({static_cast<float>(i), 0.f, 0.5f});
        }
        G* gun = go->AddComponent<G>();
        gun->currentGunType = type;
        // Only the address is kept. A test can change its config later and the gun sees it, as the
        // flame test does with clipLeft.
        gun->CurrentConfig = &config;
        // Channelling guns lack these members, so the block must be dropped at compile time; an
        // ordinary if would not compile for them.
        if constexpr (std::is_base_of_v<GunWithBullets, G>) {
            // Muzzles are picked by child index, which works because they are the first children
            // made. Anything added before them would shift the indices.
            for (int i = 0; i < muzzles; ++i) gun->shootPoses.push_back(go->GetTransform().GetChild(static_cast<size_t>(i)));
            gun->_bulletLink = BulletLink();
            gun->_gunFireFXLink = FxLink(0.05f);
        }
        return gun;
    }

    GameObject* socket = nullptr;
};

// The index moves on before it is used, so with three muzzles the first shot comes from 1 and the
// turn wraps from 2 to 0.
TEST_F(GunsTest, MuzzlesAreUsedInTurnStartingWithTheSecond) {
    GunConfig c = Config(GunType::MachineGun, 4, 0.15f, 0.1f, 100, 1);
    auto* gun = MakeGun<GunMachinegun>(GunType::MachineGun, 3, c);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        gun->GetNextPosIndex();
        order.push_back(gun->CurrentShotIndex());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(GunsTest, BulletHitArrivesAfterItsFlightOnTheListenerAimedAtFiring) {
    HitProbeCar* enemy = BringInEnemy();
    ASSERT_NE(enemy, nullptr);
    Cursor();
    // Drops whatever the setup played, so the exact comparison of played sounds covers this shot
    // alone.
    sounds->Clear();
    GunConfig c = Config(GunType::ModelG, 7, 0.18f, 0.3f, 40, 6);
    auto* gun = MakeGun<GunMachinegun>(GunType::ModelG, 2, c);
    const glm::vec3 target{2.f, 1.f, 10.f};

    gun->StartBullet(target, Listener(1), ShootHitType::CarHit, true);
    EXPECT_TRUE(CursorBounced());
    ASSERT_EQ(gun->BulletsPool().CreatedCount(), 1u);
    BulletBase* bullet = socket->GetComponentInChildren<BulletBase>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetGameObject()->Parent(), socket);  // a sibling of the gun
    // The first shot of a two-muzzle gun leaves from index 1. This is read before any step, while
    // the bullet is still at its start.
    EXPECT_NEAR(glm::distance(bullet->GetTransform().Position(), gun->shootPoses[1]->Position()), 0.f, 1e-4f);

    // The flight lasts 0.3 s: at 0.25 s nothing may have been reported, and at 0.35 s, after the
    // next step, exactly one hit must be there.
    StepFor(0.25f);
    EXPECT_TRUE(enemy->hits.empty());
    const glm::vec3 midway = bullet->GetTransform().Position();
    EXPECT_GT(midway.z, 5.f);  // ease-out: well past half way
    EXPECT_LT(midway.z, 10.f);

    StepFor(0.1f);
    ASSERT_EQ(enemy->hits.size(), 1u);
    const HitReport& h = enemy->hits[0];
    EXPECT_EQ(h.type, ShootHitType::CarHit);
    EXPECT_EQ(h.listener, Listener(1));
    EXPECT_EQ(h.gun, GunType::ModelG);
    EXPECT_TRUE(h.target);
    EXPECT_NEAR(glm::distance(h.pos, target), 0.f, 1e-3f);
    // A landed bullet is switched off rather than destroyed, which leaves it ready for reuse.
    EXPECT_FALSE(bullet->GetGameObject()->ActiveSelf());
    EXPECT_EQ(sounds->Played(), std::vector<std::string>{"KZGunModelG"});
    EXPECT_LT(sounds->LastVoice("KZGunModelG"), 5);  // a chop sound
    EXPECT_EQ(sounds->haptics.Played(), std::vector<HapticPattern>{HapticPattern::LightImpact});
}

TEST_F(GunsTest, BulletsAndFlashesComeBackToTheirPools) {
    BringInEnemy();
    GunConfig c = Config(GunType::MachineGun, 4, 0.15f, 0.1f, 100, 1);
    auto* gun = MakeGun<GunMachinegun>(GunType::MachineGun, 1, c);
    // Two bullets in the air at once, then steady fire slower than the flight.
    gun->StartBullet({0, 1, 10}, nullptr, ShootHitType::CarHit, false);
    // Fired while the first bullet is still in the air, so the pool has none idle and must make a
    // second.
    gun->StartBullet({0, 1, 10}, nullptr, ShootHitType::CarHit, false);
    StepFor(0.2f);
    for (int i = 0; i < 20; ++i) {
        gun->StartBullet({0, 1, 10}, Listener(i), ShootHitType::CarHit, true);
        // Longer than the 0.1 s flight and the 0.05 s flash, so each shot finds an idle bullet and
        // flash and the counts stay at two.
        StepFor(0.15f);
    }
    EXPECT_EQ(gun->BulletsPool().CreatedCount(), 2u);
    EXPECT_EQ(gun->BulletsPool().IdleCount(), 2u);
    EXPECT_EQ(gun->GunFxPool().CreatedCount(), 2u);
    // The two opening shots plus the twenty in the loop. A shot aimed at no listener is reported
    // as well.
    EXPECT_EQ(EnemyProbe()->hits.size(), 22u);
    std::vector<BulletBase*> bullets;
    // The true argument includes inactive objects; idle bullets are switched off and would be
    // missed without it.
    socket->GetComponentsInChildren<BulletBase>(bullets, true);
    EXPECT_EQ(bullets.size(), 2u);
}

// A bullet with no parent gives up in OnCreateFromPool: it marks itself for destruction and never
// calls the hit callback, even after five times its flight time.
TEST_F(GunsTest, BulletWithoutParentIsDestroyedAndReportsNothing) {
    BulletBase* bullet = BulletLink().Instantiate(static_cast<GameObject*>(nullptr), false);
    ASSERT_NE(bullet, nullptr);
    ASSERT_EQ(bullet->GetTransform().Parent(), nullptr);
    int reports = 0;
    bullet->OnCreateFromPool([&](glm::vec3) { ++reports; }, {0, 0, 5}, 0.1f);
    EXPECT_TRUE(bullet->GetGameObject()->IsDestroyPending());
    StepFor(0.5f);
    EXPECT_EQ(reports, 0);
}

// The bullet is a child of the socket, not of the gun, so it keeps flying after the gun is
// destroyed. Its landing must notice that the gun is gone and report no hit.
TEST_F(GunsTest, BulletFromADeadGunLandsQuietly) {
    HitProbeCar* enemy = BringInEnemy();
    GunConfig c = Config(GunType::MachineGun, 4, 0.15f, 0.2f, 100, 1);
    auto* gun = MakeGun<GunMachinegun>(GunType::MachineGun, 1, c);
    gun->StartBullet({0, 1, 10}, Listener(1), ShootHitType::CarHit, true);
    GameObject::Destroy(gun->GetGameObject());
    StepFor(0.5f);
    EXPECT_TRUE(enemy->hits.empty());
}

// The hit itself still counts, but its listener was destroyed in flight and must arrive as null
// rather than as a dangling pointer.
TEST_F(GunsTest, APartGoneWhileTheBulletFliesIsReportedAsNone) {
    HitProbeCar* enemy = BringInEnemy();
    GunConfig c = Config(GunType::MachineGun, 4, 0.15f, 0.2f, 100, 1);
    auto* gun = MakeGun<GunMachinegun>(GunType::MachineGun, 1, c);
    gun->StartBullet({0, 1, 10}, Listener(1), ShootHitType::CarHit, true);
    GameObject::Destroy(Listener(1)->GetGameObject());
    StepFor(0.3f);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].listener, nullptr);
}

TEST_F(GunsTest, ShotSoundsPerGunAndInSlowMotion) {
    // The table pairs each gun with its two sound names; the slow-motion one is the normal name
    // with an S at the end. Several types share a class, so the machine gun class must choose its
    // sound by type.
    struct Case {
        GunType type;
        int kind;  // 0 machine gun class, 1 minigun, 2 plasma, 3 pulse, 4 rocket, 5 flame, 6 lightning, 7 beam
        const char* normal;
        const char* slow;
    } cases[] = {
        {GunType::MachineGun, 0, "KZminigun", "KZminigunS"},
        {GunType::ModelG, 0, "KZGunModelG", "KZGunModelGS"},
        {GunType::MrRed, 0, "KZGun\xD0\x9CrRed", "KZGun\xD0\x9CrRedS"},  // Cyrillic em
        {GunType::Minigun, 1, "KZGunMinigun", "KZGunMinigunS"},
        {GunType::Plasmagun, 2, "KZGunPlasmagun", "KZGunPlasmagunS"},
        {GunType::Pulse, 3, "KZGunPulse", "KZGunPulseS"},
        {GunType::HawkX2, 4, "KZGunRocketLauncher", "KZGunRocketLauncherS"},
        {GunType::FlameThrower, 5, "KZGunFlameThrower", "KZGunFlameThrowerS"},
        {GunType::LightningGun, 6, "KZGunLightning", "KZGunLightningS"},
        {GunType::ZBeam, 7, "KZGunZBeam", "KZGunZBeamS"},
    };
    // Kept outside the loop because each gun holds a pointer to it; every round refills it before
    // making the next gun.
    GunConfig c;
    for (const Case& k : cases) {
        SCOPED_TRACE(EnumText(k.type));
        c = Config(k.type, 1, 0.1f, 0.1f, 10, 1);
        GunBase* gun = nullptr;
        switch (k.kind) {
            case 0: gun = MakeGun<GunMachinegun>(k.type, 1, c); break;
            case 1: gun = MakeGun<GunMinigun>(k.type, 1, c); break;
            case 2: gun = MakeGun<GunPlasmagun>(k.type, 1, c); break;
            case 3: gun = MakeGun<GunPulse>(k.type, 1, c); break;
            case 4: gun = MakeGun<GunRocketLauncher>(k.type, 1, c); break;
            case 5: gun = MakeGun<GunFlameThrower>(k.type, 1, c); break;
            case 6: gun = MakeGun<GunLightningGun>(k.type, 1, c); break;
            default: gun = MakeGun<GunZBeam>(k.type, 1, c); break;
        }
        sounds->Clear();
        Time::SetTimeScale(1.f);
        gun->PlayBulletSound();
        // Any slowed time scale stands for slow motion here; 0.4 must select the second name.
        Time::SetTimeScale(0.4f);
        gun->PlayBulletSound();
        EXPECT_EQ(sounds->Played(), (std::vector<std::string>{k.normal, k.slow}));
        // Removed at once, because no frame is stepped in this loop to carry out a deferred
        // destroy and the guns would pile up on the socket.
        GameObject::DestroyImmediate(gun->GetGameObject());
    }
}

TEST_F(GunsTest, MinigunBarrelSpinsOnlyWhileFiring) {
    GunConfig c = Config(GunType::Minigun, 3, 0.06f, 0.1f, 150, 10);
    auto* gun = MakeGun<GunMinigun>(GunType::Minigun, 1, c);
    gun->spinRoot = &gun->GetGameObject()->CreateChild("Spinner")->GetTransform();
    StepFor(0.1f);
    HoldFinger(true);
    // Read after the press, so a turn made while HoldFinger runs is not counted. The three steps
    // that follow turn the barrel 30 degrees, or 10 per default step.
    const float pressed = gun->spinRoot->LocalEulerAngles().z;
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_NEAR(gun->spinRoot->LocalEulerAngles().z - pressed, 30.f, 1e-3f);
    HoldFinger(false);
    // A fresh baseline after the release: one more step must leave the barrel where it is.
    const float lifted = gun->spinRoot->LocalEulerAngles().z;
    Step();
    EXPECT_NEAR(gun->spinRoot->LocalEulerAngles().z, lifted, 1e-3f);
}

class ChannelingTest : public GunsTest {
protected:
    // Makes a flame gun with no muzzles and wires its effect root and particle system by hand. The
    // fixture's ps points to the particle system of the gun made last.
    GunFlameThrower* MakeFlame(GunConfig& c) {
        auto* gun = MakeGun<GunFlameThrower>(GunType::FlameThrower, 0, c);
        GameObject* root = gun->GetGameObject()->CreateChild("Flame");
        gun->fireFxRoot = &root->GetTransform();
        ps = root->AddComponent<ParticleSystem>();
        gun->fireFx = {ps};
        return gun;
    }
    ParticleSystem* ps = nullptr;
};

// The flame needs the finger down, the cursor on and at least one round left. The rows switch off
// one condition at a time, and the last shows that a single round is enough.
TEST_F(ChannelingTest, FlameBurnsOnlyWhileHeldAimedAndLoaded) {
    GunConfig c = Config(GunType::FlameThrower, 2.5f, 0.07f, 0.f, 100, 9);
    GunFlameThrower* gun = MakeFlame(c);
    Cursor();
    Step();
    EXPECT_FALSE(gun->IsFireOn());
    EXPECT_FALSE(gun->fireFxRoot->GetGameObject()->ActiveSelf());

    struct Case {
        bool pressed, cursor;
        int clipLeft;
        bool on;
    } cases[] = {
        {true, true, 5, true},  {false, true, 5, false}, {true, false, 5, false},
        {true, true, 0, false}, {true, true, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pressed << k.cursor << k.clipLeft);
        cursor->EnableCursor(k.cursor);
        // Reaches the gun through its config pointer, with no call to the gun itself.
        c.clipLeft = k.clipLeft;
        HoldFinger(k.pressed);
        Step();
        EXPECT_EQ(gun->IsFireOn(), k.on);
        EXPECT_EQ(ps->IsPlaying(), k.on);
    }
    // Once shown, the root stays up so the last flames fade out.
    EXPECT_TRUE(gun->fireFxRoot->GetGameObject()->ActiveSelf());
    // The last row left the fire burning, so StopGun has something to put out.
    gun->StopGun();
    EXPECT_FALSE(gun->IsFireOn());
}

// No step is made between the shot and the check: a channelled shot has no flight. The hit type
// and listener must be passed on unchanged.
TEST_F(ChannelingTest, EachShotIsReportedAtOnce) {
    HitProbeCar* enemy = BringInEnemy();
    Cursor();
    sounds->Clear();
    GunConfig c = Config(GunType::FlameThrower, 2.5f, 0.07f, 0.f, 100, 9);
    GunFlameThrower* gun = MakeFlame(c);
    gun->StartBullet({1, 2, 3}, Listener(4), ShootHitType::CarDriver, true);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].type, ShootHitType::CarDriver);
    EXPECT_EQ(enemy->hits[0].gun, GunType::FlameThrower);
    EXPECT_EQ(enemy->hits[0].listener, Listener(4));
    EXPECT_EQ(sounds->Played(), std::vector<std::string>{"KZGunFlameThrower"});
    EXPECT_TRUE(CursorBounced());
}

class RocketTest : public GunsTest {
protected:
    // The gun's own type is BoomR whatever type the config carries, so tests with an RX4 or HawkX2
    // config still fire a BoomR launcher.
    GunRocketLauncher* MakeRocket(GunConfig& c) {
        auto* gun = MakeGun<GunRocketLauncher>(GunType::BoomR, 1, c);
        gun->blowFx = FxLink(0.2f);
        return gun;
    }
    // Keeps the order of the reports, which lets the tests check that the aimed part comes first.
    std::vector<ShootListener*> Listeners(const std::vector<HitReport>& hits, ShootHitType type) const {
        std::vector<ShootListener*> out;
        for (const HitReport& h : hits)
            if (h.type == type) out.push_back(h.listener);
        return out;
    }
    static bool Has(const std::vector<ShootListener*>& list, const ShootListener* l) {
        return std::find(list.begin(), list.end(), l) != list.end();
    }
    const glm::vec3 hit{0.f, 1.f, 10.f};
};

// One rocket against seven eligible neighbours, of which only four may be taken beside the aimed
// part. The parts that must be spared are each ruled out by one thing: distance, canBeDroped, a
// missing view or the debris layer.
TEST_F(RocketTest, CarSplashTakesTheAimedPartPlusFourAndSparesTheDriver) {
    HitProbeCar* enemy = BringInEnemy();
    GunConfig c = Config(GunType::BoomR, 0, 0.7f, 0.2f, 12, 8);
    c.blowDamage = 16;
    GunRocketLauncher* gun = MakeRocket(c);
    GameObject* view = PlaceView("view");

    ShootCarPartListener* aimed = PlacePart(hit, view);
    std::vector<ShootListener*> inReach;
    // These stand at 0.4 to 2.4 units from the centre; with the one at 2.9 they make seven
    // candidates for four places.
    for (int i = 1; i <= 6; ++i)
        inReach.push_back(PlacePart(hit + glm::vec3(0.4f * static_cast<float>(i), 0, 0), view));
    inReach.push_back(PlacePart(hit + glm::vec3(0, 0, 2.9f), view));               // just inside
    ShootCarPartListener* outside = PlacePart(hit + glm::vec3(0, 0, 3.1f), view);  // just outside
    ShootCarPartListener* bolted = PlacePart(hit + glm::vec3(0, 0.5f, 0), view, false);
    ShootCarPartListener* loose = PlacePart(hit + glm::vec3(0, 1, 0), nullptr);  // hangs on no view
    ShootCarPartListener* debris = PlacePart(hit, view, true, LayerMask::CarPartsDroped);
    ShootDriverListener* gunnerBody = PlaceBody(hit + glm::vec3(1, 0, 0), "gunner", false);
    PlaceBody(hit + glm::vec3(1, 0.5f, 0), "gunner", false);  // same gunner, head collider
    PlaceBody(hit + glm::vec3(-1, 0, 0), "driver", true);
    scene->RunPendingStarts();
    // Opened before the shot so that the message about the part without a view is caught.
    LogCapture log;

    gun->StartBullet(hit, aimed, ShootHitType::CarHit, true);
    // The rocket flies for 0.2 s and the blast is worked out on landing.
    StepFor(0.25f);

    const std::vector<ShootListener*> parts = Listeners(enemy->hits, ShootHitType::CarHit);
    // The aimed part does not use up one of the four places: 1 + 4 = 5. Which four neighbours are
    // taken is left open, so the loop only asks that each is one of the candidates.
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0], aimed);
    for (size_t i = 1; i < parts.size(); ++i) EXPECT_TRUE(Has(inReach, parts[i])) << i;
    for (const ShootListener* never :
         {static_cast<ShootListener*>(outside), static_cast<ShootListener*>(bolted),
          static_cast<ShootListener*>(loose), static_cast<ShootListener*>(debris)})
        EXPECT_FALSE(Has(parts, never));
    // One report for the gunner (body or head, whichever the blast found first), none for the driver.
    const std::vector<ShootListener*> crew = Listeners(enemy->hits, ShootHitType::CarDriver);
    ASSERT_EQ(crew.size(), 1u);
    EXPECT_EQ(static_cast<ShootDriverListener*>(crew[0])->Driver(), gunnerBody->Driver());
    // Five parts and one gunner. Every report carries the centre of the blast, not the position of
    // the part it names.
    EXPECT_EQ(enemy->hits.size(), 6u);
    for (const HitReport& h : enemy->hits) {
        EXPECT_EQ(h.gun, GunType::BoomR);
        EXPECT_TRUE(h.target);
        EXPECT_NEAR(glm::distance(h.pos, hit), 0.f, 1e-3f);
    }
    EXPECT_TRUE(log.Contains("not connected - 1"));
    EXPECT_EQ(gun->BlowFxPool().CreatedCount(), 1u);
}

// The limit of four belongs to each view, not to the blast. Five parts on one bike give 4 and
// three on the other give 3, so 7 are reported in all.
TEST_F(RocketTest, EachCarViewTakesAtMostFour) {
    BringInEnemy();
    GunConfig c = Config(GunType::RX4, 0, 1.f, 0.f, 10, 10);
    GunRocketLauncher* gun = MakeRocket(c);
    GameObject* a = PlaceView("bikeA");
    GameObject* b = PlaceView("bikeB");
    std::vector<ShootListener*> onA, onB;
    for (int i = 0; i < 5; ++i)
        onA.push_back(PlacePart(hit + glm::vec3(0.1f * static_cast<float>(i), 0, 0), a));
    for (int i = 0; i < 3; ++i)
        onB.push_back(PlacePart(hit + glm::vec3(0, 0.1f * static_cast<float>(i), 0), b));
    scene->RunPendingStarts();
    gun->CheckAround(hit, nullptr);  // aimed at no part: nothing extra
    const auto got = Listeners(EnemyProbe()->hits, ShootHitType::CarHit);
    int fromA = 0, fromB = 0;
    for (const ShootListener* l : got) {
        fromA += Has(onA, l);
        fromB += Has(onB, l);
    }
    EXPECT_EQ(fromA, 4);
    EXPECT_EQ(fromB, 3);
    EXPECT_EQ(got.size(), 7u);
}

TEST_F(RocketTest, BaseSplashHitsEveryDroppablePartInReach) {
    BringInEnemy(CarType::EnemyBase);
    HitProbeBase* base = scene->CreateObject("base")->AddComponent<HitProbeBase>();
    // The base must be registered with the cars manager, since the hits are expected on it and
    // none on the enemy car's probe.
    cars->SetBase(base);
    GunConfig c = Config(GunType::HawkX2, 0, 0.4f, 0.f, 20, 9);
    GunRocketLauncher* gun = MakeRocket(c);
    ShootCarPartListener* aimed = PlacePart(hit, nullptr, true, LayerMask::BaseParts);
    std::vector<ShootListener*> inReach;
    for (int i = 1; i <= 7; ++i)
        inReach.push_back(PlacePart(hit + glm::vec3(0, 0, 0.3f * static_cast<float>(i)), nullptr, true,
                                    LayerMask::BaseParts));
    ShootCarPartListener* bolted = PlacePart(hit, nullptr, false, LayerMask::BaseParts);
    ShootCarPartListener* far = PlacePart(hit + glm::vec3(4, 0, 0), nullptr, true, LayerMask::BaseParts);
    ShootCarPartListener* carPart = PlacePart(hit, PlaceView("car"));  // not on a base's layer
    ShootDriverListener* guard = PlaceBody(hit, "guard", false);
    scene->RunPendingStarts();

    gun->CheckAround(hit, aimed);
    const auto got = Listeners(base->hits, ShootHitType::BaseHit);
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0], aimed);
    for (size_t i = 1; i < got.size(); ++i) EXPECT_TRUE(Has(inReach, got[i])) << i;
    EXPECT_FALSE(Has(got, bolted));
    EXPECT_FALSE(Has(got, far));
    EXPECT_FALSE(Has(got, carPart));
    // Crew found on a base are reported under BaseDriver instead of CarDriver.
    EXPECT_EQ(Listeners(base->hits, ShootHitType::BaseDriver), std::vector<ShootListener*>{guard});
    EXPECT_TRUE(EnemyProbe()->hits.empty());
}

// Aiming straight at the driver does not lift the rule that a blast spares him, and since his body
// is no car part it earns no aimed-part report either.
TEST_F(RocketTest, RocketAtADriverBodyHitsNothingOfHim) {
    HitProbeCar* enemy = BringInEnemy();
    GunConfig c = Config(GunType::BoomR, 0, 0.7f, 0.f, 12, 8);
    GunRocketLauncher* gun = MakeRocket(c);
    ShootDriverListener* driver = PlaceBody(hit, "driver", true);
    scene->RunPendingStarts();
    gun->CheckAround(hit, driver);
    EXPECT_TRUE(enemy->hits.empty());
}

// The charge sound may repeat only after 0.5 s of real time, the config's shotCD. At a quarter
// speed the two seconds stepped here are only half a second of game time, so a gate on scaled time
// could not reach three plays.
TEST_F(RocketTest, ChargeSoundIsGatedByRealTime) {
    GunConfig c = Config(GunType::BoomR, 0, 0.5f, 0.2f, 12, 8);
    GunRocketLauncher* gun = MakeRocket(c);
    Time::SetTimeScale(0.25f);  // slow motion must not stretch or shrink the gate
    std::vector<double> played;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds of real time
        const size_t before = sounds->Played().size();
        gun->PlayBeforeShotSound();
        // A second call within the same frame must stay silent; the check below allows one new
        // sound per frame.
        gun->PlayBeforeShotSound();
        if (sounds->Played().size() > before) played.push_back(Time::RealtimeSinceStartup());
        EXPECT_LE(sounds->Played().size(), before + 1);
        Step();
    }
    ASSERT_GE(played.size(), 3u);
    // With plays at about 0, 0.5, 1.0 and 1.5 s, four fit into two seconds. Three are accepted
    // because the gate opens on whole frames and may slip a little each time.
    EXPECT_LE(played.size(), 4u);
    for (size_t i = 1; i < played.size(); ++i) EXPECT_GE(played[i] - played[i - 1], 0.5 - 1e-6);
    // The name ends in S because the whole test runs in slow motion.
    EXPECT_EQ(sounds->Played()[0], "KZGunRocketDelayS");
}

}  // namespace
}  // namespace lf

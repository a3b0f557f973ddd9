/*
 * Checks the guns' tuning data, the templates built from it, and the rocket blast's search among
 * real colliders. The tuning and content tests share the catalogue returned by GunsTuning::Get,
 * and the content test instantiates each listed gun under a socket to look at its class and
 * wiring. The splash tests place parts and crew by hand, run the pending starts, and only then
 * call CollectSplash for the raw findings or CheckAround for the hits that reach the enemy probe.
 */
#include <gtest/gtest.h>

#include <set>

#include "WeaponsFixture.h"
#include "content/weapons/GunTemplates.h"
#include "content/weapons/GunsTuning.h"
#include "content/weapons/WeaponsContent.h"
#include "crews/CarDriverBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/GunChanneling.h"
#include "weapons/GunMinigun.h"
#include "weapons/GunRocketLauncher.h"

namespace lf {
namespace {

// Inserting into the set yields false for a type already seen, which is how a second entry for the
// same gun shows up. Damage, delays, clip and reload must be positive, while a flight value of
// zero is allowed.
TEST(GunsTuningFile, EveryGunIsTunedOnce) {
    const GunsTuning& t = GunsTuning::Get();
    std::set<int> types;
    for (const GunConfig& c : t.guns) {
        SCOPED_TRACE(EnumText(c.type));
        EXPECT_TRUE(types.insert(static_cast<int>(c.type)).second) << "listed twice";
        EXPECT_GT(c.HitDamage(), 0.f);
        EXPECT_GT(c.shotCD, 0.f);
        EXPECT_GE(c.shotFlySpeed, 0.f);
        EXPECT_GT(c.clipSize, 0);
        EXPECT_GT(c.reloadCD, 0.f);
        EXPECT_GT(c.shotDelay, 0.f);
    }
    // The set holds the enum's numeric values, so a gap between 1 and 12 is reported by its
    // number. Types outside that range would not fail here.
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(types.count(i)) << "no tuning for gun " << i;
    for (GunType rocket : {GunType::BoomR, GunType::HawkX2, GunType::RX4}) {
        EXPECT_GT(t.SplashFor(rocket).splashRadius, 0.f);
        EXPECT_GT(t.SplashFor(rocket).maxDropsPerView, 0);
    }
}

// Covers two kinds of refusal: text that breaks off, and well-formed JSON whose root has the wrong
// kind.
TEST(GunsTuningFile, BadTextIsRefused) {
    GunsTuning t;
    // The single entry is a marker. If Parse cleared or filled the list before giving up, the size
    // checked at the end would no longer be 1.
    t.guns.resize(1);
    EXPECT_FALSE(GunsTuning::Parse("[1,2", t));
    EXPECT_FALSE(GunsTuning::Parse("[]", t));  // a list is not the catalogue object
    EXPECT_EQ(t.guns.size(), 1u);
}

class GunContentTest : public WeaponsFixture {};

TEST_F(GunContentTest, EveryTemplateBuildsItsClassOnItsModel) {
    const GunsTuning& t = GunsTuning::Get();
    // Replaces the fixture's manager pointer, so the lookups below go to a manager filled from the
    // tuning file.
    guns = WeaponsContent::AddGunsManager(nullptr, t);
    // With no remote catalogue the file's values are the live ones.
    for (const GunConfig& c : t.guns) {
        ASSERT_NE(guns->GetGunConfigByType(c.type), nullptr);
        EXPECT_FLOAT_EQ(guns->GetGunConfigByType(c.type)->reloadCD, c.reloadCD);
    }
    GameObject* socket = scene->CreateObject("gunSocket");
    for (const GunConfig& c : t.guns) {
        SCOPED_TRACE(EnumText(c.type));
        const Template<GunBase>* link = guns->GetGunLinkByType(c.type);
        ASSERT_NE(link, nullptr);
        GunBase* gun = link->Instantiate(socket);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->CurrentType(), c.type);
        // Both flags are compared with a cast result in either direction: a BoomR must be a
        // GunRocketLauncher, and a gun outside the three rocket types must not be one.
        const bool rocket = c.type == GunType::BoomR || c.type == GunType::HawkX2 || c.type == GunType::RX4;
        const bool beam = c.type == GunType::FlameThrower || c.type == GunType::LightningGun || c.type == GunType::ZBeam;
        EXPECT_EQ(dynamic_cast<GunRocketLauncher*>(gun) != nullptr, rocket);
        EXPECT_EQ(dynamic_cast<GunChanneling*>(gun) != nullptr, beam);
        // A dynamic_cast gives null for other classes, so each block below applies only to guns
        // that have those members.
        if (auto* b = dynamic_cast<GunWithBullets*>(gun)) {
            EXPECT_FALSE(b->shootPoses.empty());
            EXPECT_TRUE(static_cast<bool>(b->_bulletLink));
            EXPECT_TRUE(static_cast<bool>(b->_gunFireFXLink));
        }
        if (auto* ch = dynamic_cast<GunChanneling*>(gun)) {
            EXPECT_NE(ch->fireFxRoot, nullptr);
            EXPECT_EQ(ch->fireFx.size(), 1u);
        }
        if (auto* m = dynamic_cast<GunMinigun*>(gun)) {
            EXPECT_NE(m->spinRoot, nullptr);
        }
        if (auto* r = dynamic_cast<GunRocketLauncher*>(gun)) {
            EXPECT_FLOAT_EQ(r->splashRadius, t.SplashFor(c.type).splashRadius);
            EXPECT_TRUE(static_cast<bool>(r->blowFx));
        }
    }
}

TEST_F(GunContentTest, GunFiresItsBuiltBulletAndFlash) {
    HitProbeCar* enemy = BringInEnemy();
    const GunsTuning& t = GunsTuning::Get();
    GameObject* socket = scene->CreateObject("gunSocket");
    // A copy, so that changing the flight value leaves the shared tuning as it was.
    GunConfig config = t.guns[0];
    GunBase* gun = GunTemplates::Make(GunType::Pulse, t).Instantiate(socket);
    gun->CurrentConfig = &config;
    // Set after the gun received the pointer, yet still in effect, because the gun reads the
    // config through it. The value acts as a flight time in seconds: at a speed of 0.1 units per
    // second, ten units would not be covered in the half second stepped below.
    config.shotFlySpeed = 0.1f;
    gun->StartBullet({0, 0, 10}, Listener(1), ShootHitType::CarHit, true);
    StepFor(0.5f);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].listener, Listener(1));
}

// Real colliders in a physics world: what the blast finds, how far, on which layers.
class SplashPhysicsTest : public WeaponsFixture {
protected:
    // The launcher is added bare, without a template, so the search tests pass the radius
    // themselves. The TestView on the parent object is what a found part is expected to name as
    // its view.
    void SetUp() override {
        WeaponsFixture::SetUp();
        view = scene->CreateObject("carView");
        view->AddComponent<TestView>();
        rocket = scene->CreateObject("rocket")->AddComponent<GunRocketLauncher>();
    }
    // The position is set after parenting and in world space. The collider's radius of 0.1 counts
    // towards the reach: with a blast radius of 3, a part centred at 3.05 would still be touched.
    ShootCarPartListener* Part(const char* name, glm::vec3 pos, int layer, GameObject* parent, bool droppable = true) {
        GameObject* go = scene->CreateObject(name, parent);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* l = go->AddComponent<ShootCarPartListener>();
        l->canBeDroped = droppable;
        return l;
    }
    // Builds a crew member in two objects: the character with its config on the root, and the
    // collider with its listener on a child. The listener finds its character only through the
    // driver pointer set here.
    ShootDriverListener* Body(const char* name, glm::vec3 pos, AnimationType kind) {
        GameObject* go = scene->CreateObject(name);
        auto* character = go->AddComponent<CarDriverBase>();
        character->CurrentDriverConfig.driverType = kind;
        GameObject* body = go->CreateChild("body");
        body->SetLayer(LayerMask::CarDriver);
        body->GetTransform().SetPosition(pos);
        body->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* l = body->AddComponent<ShootDriverListener>();
        l->driver = character;
        return l;
    }
    GunRocketLauncher* rocket = nullptr;
    GameObject* view = nullptr;
};

// Each object left out fails for one reason only: "outside" by distance, since its near surface
// lies at 3.2, and "debris" by layer, since it sits at the very centre. The base part is in reach
// but belongs to the other search mode.
TEST_F(SplashPhysicsTest, FindsPartsAndCharactersWithinTheRadiusOnTheLevelsLayers) {
    const glm::vec3 c{0.f, 1.f, 10.f};
    ShootCarPartListener* inside = Part("inside", c + glm::vec3(2.8f, 0, 0), LayerMask::CarParts, view);
    Part("outside", c + glm::vec3(3.3f, 0, 0), LayerMask::CarParts, view);
    ShootCarPartListener* basePart = Part("basePart", c + glm::vec3(0, 1, 0), LayerMask::BaseParts, nullptr);
    Part("debris", c, LayerMask::CarPartsDroped, nullptr);
    ShootDriverListener* gunner = Body("gunner", c + glm::vec3(0, 0, 1), AnimationType::Gunner);
    ShootDriverListener* driver = Body("driver", c + glm::vec3(0, 0, -1), AnimationType::CarDriver);
    scene->RunPendingStarts();

    std::vector<SplashHit> found;
    rocket->CollectSplash(c, 3.f, false, found);
    ASSERT_EQ(found.size(), 3u);
    int parts = 0, characters = 0;
    // The physics query promises no order, so the findings are sorted by whether they carry a
    // droppable object. The driver is collected too and only flagged; leaving him out is
    // CheckAround's work.
    for (const SplashHit& h : found) {
        if (h.drop) {
            ++parts;
            EXPECT_EQ(h.dropListener, inside);
            EXPECT_EQ(h.view, view->GetComponent<TestView>());
            EXPECT_TRUE(h.dropCanBeDropped);
        } else {
            ++characters;
            EXPECT_EQ(h.isDriver, h.characterListener == driver);
            EXPECT_TRUE(h.characterListener == gunner || h.characterListener == driver);
        }
    }
    EXPECT_EQ(parts, 1);
    EXPECT_EQ(characters, 2);
    EXPECT_EQ(GunRocketLauncher::DropOf(inside), inside->GetGameObject());
    EXPECT_EQ(GunRocketLauncher::DropOf(gunner), nullptr);

    // Emptied so that the count below covers the second search alone. The true argument switches
    // the part layer from car parts to base parts, while characters are found in both modes.
    found.clear();
    rocket->CollectSplash(c, 3.f, true, found);
    ASSERT_EQ(found.size(), 3u);  // the base part and the two characters
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const SplashHit& h) { return h.dropListener == basePart; }));
}

// Runs the blast from a template-built launcher, so the radius and drop limit come from the tuning
// file. The bolted part and the driver are in reach and must stay out of the reports.
TEST_F(SplashPhysicsTest, ARocketThroughThePhysicsSceneHitsTheGunnerAndTheAimedPart) {
    HitProbeCar* enemy = BringInEnemy();
    const glm::vec3 c{0.f, 1.f, 10.f};
    ShootCarPartListener* aimed = Part("aimed", c, LayerMask::CarParts, view);
    ShootCarPartListener* near = Part("near", c + glm::vec3(1, 0, 0), LayerMask::CarParts, view);
    Part("bolted", c + glm::vec3(-1, 0, 0), LayerMask::CarParts, view, false);
    ShootDriverListener* gunner = Body("gunner", c + glm::vec3(0, 0, 1), AnimationType::Gunner);
    Body("driver", c + glm::vec3(0, 0, -1), AnimationType::CarDriver);
    scene->RunPendingStarts();
    GunConfig config;
    config.type = GunType::BoomR;
    GunBase* gun = GunTemplates::Make(GunType::BoomR, GunsTuning::Get()).Instantiate(scene->CreateObject("socket"));
    gun->CurrentConfig = &config;
    // Called directly to skip the flight. The static_cast holds because the BoomR template builds
    // a GunRocketLauncher.
    static_cast<GunRocketLauncher*>(gun)->CheckAround(c, aimed);
    // A multiset ignores the order of the reports but keeps duplicates, so a listener reported
    // twice would fail the comparison.
    std::multiset<ShootListener*> got;
    for (const HitReport& h : enemy->hits) got.insert(h.listener);
    EXPECT_EQ(got, (std::multiset<ShootListener*>{aimed, near, gunner}));
}

}  // namespace
}  // namespace lf

/*
 * Checks how a character on a vehicle takes hits, bleeds, flashes, dies and gets dressed.
 * Characters are made in the fixture's scene and driven through OnDriverHit, OnDriverBaseBlowed or
 * SetDriveType; the results are then read back from the health in the config, the effect count,
 * the animator or the outfit objects. Where blood, flashes or floating numbers are measured, a
 * frame is stepped before the first hit. Deaths and headshot banners arrive through the events
 * OnCharacterKilled and OnPerfect, which the tests collect in local counters and lists.
 */
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "core/LevelManager.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "crews/ShootGasCanListener.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace lf {
namespace {

// The empty subclass only gives these tests a suite name of their own. gtest builds a new fixture
// object for each test, so members such as the scene pointer start afresh.
class DriverTest : public DriverFixture {};

// Each case hits a character of 80 health for 10. A head shot on a bare head costs 100 in all, so
// 80 becomes -20, while a body shot costs the plain 10 and leaves 70. Health is not clamped at
// zero. The flame thrower deals the same head damage but raises neither the banner nor the
// headshot sound.
TEST_F(DriverTest, HitsByHelmetHeadAndGun) {
    GemsCollect* gems = AddFloatingTexts(*scene);
    struct Case {
        const char* name;
        AnimationType type;
        bool head;
        GunType gun;
        float health;    // left on the character
        bool headshot;   // the rating banner
        int numbers;     // floating damage numbers
    };
    const Case cases[] = {
        {"head shot kills a gunner", AnimationType::Gunner, true, GunType::MachineGun, -20.f, true, 1},
        {"flame thrower kills without the banner", AnimationType::Gunner, true, GunType::FlameThrower, -20.f,
         false, 1},
        {"body shot", AnimationType::Gunner, false, GunType::MachineGun, 70.f, false, 1},
        {"helmeted driver takes nothing", AnimationType::CarDriver, true, GunType::MachineGun, 80.f, false,
         0},
    };
    for (const Case& c : cases) {
        // A level manager per case, destroyed at the end of the loop body together with the
        // character, so that no case runs beside the objects of the one before.
        auto* lm = scene->CreateObject("LevelManager")->AddComponent<LevelManager>();
        std::vector<PerfectType> banners;
        // The handler writes to banners by reference, so banners is declared first: locals go in
        // reverse order and the subscription ends before the list does.
        Subscription s = LevelManager::OnPerfect.Subscribe([&](PerfectType t) { banners.push_back(t); });
        sounds->Clear();
        CarDriver* d = MakeCharacter(c.type, 80.f);
        Step();
        // Numbers from an earlier case may still be floating, so only the difference across the
        // hit is compared.
        const int texts = gems->TextsInFlight();
        d->OnDriverHit({0.f, 1.f, 0.f}, c.head, 10.f, c.gun);
        EXPECT_FLOAT_EQ(d->CurrentDriverConfig.currentHealth, c.health) << c.name;
        EXPECT_EQ(banners.size(), c.headshot ? 1u : 0u) << c.name;
        EXPECT_EQ(sounds->Count("KZheadshot"), c.headshot ? 1 : 0) << c.name;
        EXPECT_EQ(gems->TextsInFlight() - texts, c.numbers) << c.name;
        EXPECT_TRUE(d->Hitted()) << c.name;
        EXPECT_EQ(d->BloodFxCount(), 1u) << c.name;  // helmets bleed too
        GameObject::DestroyImmediate(lm->GetGameObject());
        GameObject::DestroyImmediate(d->GetGameObject());
    }
}

// What a hit of 10 costs the vehicle, by what it hit.
TEST_F(DriverTest, VehicleDamageTable) {
    CarDriver* driver = MakeCharacter(AnimationType::CarDriver, 50.f);  // always helmeted
    CarDriver* gunner = MakeCharacter(AnimationType::Gunner, 50.f);     // never
    // Hangs a hit listener under the character and wires it by hand, then asks what a hit of 10 on
    // that spot costs the vehicle.
    auto character = [&](CarDriver* d, bool head) {
        auto* l = d->GetGameObject()
                      ->CreateChild(head ? "HeadHit" : "BodyHit")
                      ->AddComponent<ShootDriverListener>();
        l->driver = d;
        l->isHead = head;
        return l->CarDamageFor(10.f);
    };
    // A part's factor depends on whether it can be dropped and on the health it has left, so both
    // are set before the factor is read.
    auto part = [&](bool droppable, float hp) {
        auto* l = scene->CreateObject("Part")->AddComponent<ShootCarPartListener>();
        l->canBeDroped = droppable;
        l->SetListenerHP(hp);
        return 10.f * l->CarDamageFactor();
    };
    auto* can = scene->CreateObject("Can")->AddComponent<ShootGasCanListener>();
    can->SetListenerHP(30.f);
    struct Case {
        const char* name;
        float damage;
        float expected;
    };
    // The damages are worked out while the table is built. A helmeted character passes the hit on,
    // times 3 for the head (30) and times 2 for the body (20); a bare one passes on nothing. A
    // droppable part doubles the hit while it has health, and a part that is gone or fixed counts
    // it once, giving 10. A gas can costs the vehicle nothing.
    const Case cases[] = {
        {"helmeted head", character(driver, true), 30.f},
        {"helmeted body", character(driver, false), 20.f},
        {"bare head", character(gunner, true), 0.f},
        {"bare body", character(gunner, false), 0.f},
        {"part", part(true, 30.f), 20.f},
        {"part already gone", part(true, 0.f), 10.f},
        {"fixed part", part(false, 30.f), 10.f},
        {"gas can", 10.f * can->CarDamageFactor(), 0.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.damage, c.expected) << c.name;
    // The health of 50 afterwards also shows that the damage queries above took nothing from the
    // driver.
    driver->OnDriverHit({}, true, 10.f, GunType::MachineGun);
    EXPECT_FLOAT_EQ(driver->CurrentDriverConfig.currentHealth, 50.f);  // the helmet took it
}

// The first hit takes 10 health to exactly 0, which already counts as dead. The head shot and the
// base blast that follow must change nothing: health stays 0, one number floats and the kill event
// is raised once.
TEST_F(DriverTest, DeadCharacterTakesNoMoreHealthOrNumbers) {
    GemsCollect* gems = AddFloatingTexts(*scene);
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f);
    Step();
    int kills = 0;
    Subscription s = CarDriverBase::OnCharacterKilled.Subscribe([&](AnimationType) { ++kills; });
    d->OnDriverHit({}, false, 10.f, GunType::MachineGun);
    d->OnDriverHit({}, true, 10.f, GunType::MachineGun);
    d->OnDriverBaseBlowed();
    EXPECT_FLOAT_EQ(d->CurrentDriverConfig.currentHealth, 0.f);
    EXPECT_EQ(gems->TextsInFlight(), 1);
    EXPECT_EQ(kills, 1) << "a death is told once";
}

TEST_F(DriverTest, BloodOffStillFlashesAndShowsNumbers) {
    GemsCollect* gems = AddFloatingTexts(*scene);
    // Set before the character is made, so the setting holds from its set-up on.
    SetRemote(R"({"IsBloodOn": 0})");
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 80.f);
    Step();
    d->OnDriverHit({}, false, 5.f, GunType::MachineGun);
    EXPECT_EQ(d->BloodFxCount(), 0u);
    EXPECT_TRUE(d->Hitted());
    EXPECT_EQ(gems->TextsInFlight(), 1);
}

// An effect that is still playing cannot serve another hit. Two hits within one frame therefore
// make two effects, and two more hits after both have ended reuse them, so the count stays at 2.
TEST_F(DriverTest, BloodEffectsAreReusedOnceFinished) {
    // Health far above the damage dealt keeps the character alive, since a dead one no longer
    // reacts to hits in the same way.
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 1000.f);
    Step();
    d->OnDriverHit({}, false, 1.f, GunType::MachineGun);
    d->OnDriverHit({}, false, 1.f, GunType::MachineGun);
    EXPECT_EQ(d->BloodFxCount(), 2u);  // two at once need two
    std::vector<ParticleSystem*> fx;
    d->GetGameObject()->GetComponentsInChildren(fx);
    ASSERT_EQ(fx.size(), 2u);
    for (ParticleSystem* p : fx) {
        EXPECT_TRUE(p->GetGameObject()->ActiveInHierarchy());
        EXPECT_TRUE(p->IsPlaying());
    }
    // Long enough for both effects to finish; without the wait the next two hits would find
    // nothing free to reuse.
    StepFor(0.6f);
    d->OnDriverHit({}, false, 1.f, GunType::MachineGun);
    d->OnDriverHit({}, false, 1.f, GunType::MachineGun);
    EXPECT_EQ(d->BloodFxCount(), 2u);
}

// Riders made with a level hold their blood effects before the fight: the first hits build none.
TEST_F(DriverTest, PrewarmedBloodServesTheFirstHits) {
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 1000.f);
    d->bloodFxPrewarm = 3;
    // Called twice on purpose: preparing fills up to bloodFxPrewarm and does not add to it, so the
    // count is 3 and not 6.
    d->PrepareHitEffects();
    d->PrepareHitEffects();
    EXPECT_EQ(d->BloodFxCount(), 3u);
    std::vector<ParticleSystem*> fx;
    // The second argument includes inactive objects, which the prewarmed effects are until a hit
    // needs them.
    d->GetGameObject()->GetComponentsInChildren(fx, true);
    ASSERT_EQ(fx.size(), 3u);
    for (ParticleSystem* p : fx) EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    Step();  // Start finds them made
    EXPECT_EQ(d->BloodFxCount(), 3u);
    // Three hits without a frame between them, so each has to take a different prewarmed effect.
    for (int i = 0; i < 3; ++i) d->OnDriverHit({}, false, 1.f, GunType::MachineGun);
    EXPECT_EQ(d->BloodFxCount(), 3u);
    for (ParticleSystem* p : fx) EXPECT_TRUE(p->IsPlaying());
    d->OnDriverHit({}, false, 1.f, GunType::MachineGun);
    EXPECT_EQ(d->BloodFxCount(), 4u) << "beyond the prewarmed ones a new one is made";
}

// At half speed 0.1 s of real time is only about 0.05 s of game time. The outline must be off by
// then, so its timer cannot be running on scaled time.
TEST_F(DriverTest, CharacterFlashIsRealTime) {
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 80.f);
    Step();
    Time::SetTimeScale(0.5f);
    d->OnDriverHit({}, false, 1.f, GunType::MachineGun);
    EXPECT_TRUE(d->characterSkinRenderer->OutlineEnabled());
    StepFor(0.1f);
    // The flash is ended by the first frame that finds its time used up, hence one frame more.
    Step();
    EXPECT_FALSE(d->Hitted());
    EXPECT_FALSE(d->characterSkinRenderer->OutlineEnabled());
}

// The pose is an integer parameter of the animator, so these numbers are a contract with the
// animation data. Player and CarDriver share pose 0, and the numbers are not the enum values: None
// is 0 in the enum, as the next test logs.
TEST_F(DriverTest, PoseNumbers) {
    const std::pair<AnimationType, int> table[] = {
        {AnimationType::Player, 0},     {AnimationType::CarDriver, 0},     {AnimationType::BikeDriver, 1},
        {AnimationType::Gunner, 2},     {AnimationType::CarSitter, 3},     {AnimationType::GunnerSitter, 4},
        {AnimationType::Shopkeeper, 5}, {AnimationType::Provoker, 6},      {AnimationType::RoofJumper, 7},
        {AnimationType::BigBoss, 8},    {AnimationType::DecorShopper, 12},
    };
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f);
    for (auto [type, pose] : table) {
        d->SetDriveType(type);
        EXPECT_EQ(d->_driverAnimator->GetInteger(CharacterAnimator::VehicleType), pose)
            << static_cast<int>(type);
    }
}

// The character starts as a CarDriver, a kind that always wears a helmet. Losing the helmet
// afterwards proves that the outfit was chosen again although the pose was refused.
TEST_F(DriverTest, UnknownPoseIsLoggedAndStillDressed) {
    CarDriver* d = MakeCharacter(AnimationType::CarDriver, 10.f);
    LogCapture log;
    d->SetDriveType(AnimationType::None);
    EXPECT_TRUE(log.Contains("wrong animation type - 0"));
    EXPECT_EQ(d->_driverAnimator->GetInteger(CharacterAnimator::VehicleType), 0);  // unchanged
    EXPECT_FALSE(d->IsHelmetOn());  // the outfit was set up again, for a kind without helmets
}

// Each SetDriveType dresses the character anew, so one character can stand for 1000 spawns. The
// bike driver's range is 800 plus or minus 60; with a chance of 0.8 the standard deviation is
// about 12.6, so a random failure is very unlikely.
TEST_F(DriverTest, HelmetsByKind) {
    struct Case {
        AnimationType type;
        int minHelmets, maxHelmets;  // of 1000 spawns
    };
    const Case cases[] = {
        {AnimationType::CarDriver, 1000, 1000},
        {AnimationType::BikeDriver, 740, 860},
        {AnimationType::Gunner, 0, 0},
        {AnimationType::RoofJumper, 0, 0},
    };
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f);
    OutfitController* o = d->_outfitController;
    for (const Case& c : cases) {
        int helmets = 0;
        for (int i = 0; i < 1000; ++i) {
            d->SetDriveType(c.type);
            // The bool adds 1 for a helmet and 0 for none.
            helmets += d->IsHelmetOn();
            // A helmet hides the hair; exactly one mask shows.
            int hairs = o->hairs[0]->ActiveSelf() + o->hairs[1]->ActiveSelf();
            int masks = o->masks[0]->ActiveSelf() + o->masks[1]->ActiveSelf();
            ASSERT_EQ(o->helmets[0]->ActiveSelf(), d->IsHelmetOn());
            ASSERT_EQ(hairs, d->IsHelmetOn() ? 0 : 1);
            ASSERT_EQ(masks, 1);
        }
        EXPECT_GE(helmets, c.minHelmets) << static_cast<int>(c.type);
        EXPECT_LE(helmets, c.maxHelmets) << static_cast<int>(c.type);
    }
}

// A slot that may stay empty leaves the mesh as it was in about half of the dressings. Of 400
// rounds some 200 are expected to keep it, with a standard deviation of 10, so limits of 140 and
// 260 lie six deviations out.
TEST_F(DriverTest, OutfitSlotsThatMayStayEmpty) {
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f);
    auto keep = std::make_shared<Mesh>();
    auto a = std::make_shared<Mesh>();
    auto* filter = d->GetGameObject()->CreateChild("Jacket")->AddComponent<MeshFilter>(keep);
    // One slot that may stay empty, with a single mesh to choose from, so each round ends with
    // either keep or a.
    d->_outfitController->_configs = {OutfitConfig{true, filter, {a}}};
    int kept = 0;
    for (int i = 0; i < 400; ++i) {
        // Put back every round; otherwise a mesh chosen earlier would stay on and a round that
        // left the slot alone would not be counted.
        filter->SetMesh(keep);
        d->SetDriveType(AnimationType::Gunner);
        kept += filter->SharedMesh() == keep;
    }
    EXPECT_GT(kept, 140);
    EXPECT_LT(kept, 260);
    // With emptiness ruled out and one mesh on offer, the outcome is certain and a single round is
    // enough.
    d->_outfitController->_configs[0].canBeEmpty = false;
    filter->SetMesh(keep);
    d->SetDriveType(AnimationType::Gunner);
    EXPECT_EQ(filter->SharedMesh(), a);
}

TEST_F(DriverTest, MaterialsUnlessTheOutfitKeepsItsOwn) {
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f);
    auto paint = Material::Toon("Paint", glm::vec4(1.f, 0.f, 0.f, 1.f));
    d->UpdateCharMat(paint);
    EXPECT_EQ(d->characterSkinRenderer->SharedMaterial(), paint);
    // From here UpdateCharMat must leave the renderer alone, so the first material, compared by
    // pointer, stays.
    d->_outfitController->dontUpdateMats = true;
    d->UpdateCharMat(Material::Toon("Other", glm::vec4(1.f)));
    EXPECT_EQ(d->characterSkinRenderer->SharedMaterial(), paint);
}

// A base blast takes the boss from 100 to 50 but brings any gunner straight to 0. Only the
// gunner's death may be reported at that point.
TEST_F(DriverTest, BaseBlastHalvesTheBossAndKillsTheRest) {
    CarDriver* boss = MakeCharacter(AnimationType::BigBoss, 100.f);
    CarDriver* gunner = MakeCharacter(AnimationType::Gunner, 100.f);
    std::vector<AnimationType> killed;
    Subscription s = CarDriverBase::OnCharacterKilled.Subscribe([&](AnimationType t) { killed.push_back(t); });
    boss->OnDriverBaseBlowed();
    gunner->OnDriverBaseBlowed();
    EXPECT_FLOAT_EQ(boss->CurrentDriverConfig.currentHealth, 50.f);
    EXPECT_FLOAT_EQ(gunner->CurrentDriverConfig.currentHealth, 0.f);
    EXPECT_EQ(killed, std::vector<AnimationType>{AnimationType::Gunner}) << "the halved boss lives";
    // Halving alone would go 30, 15, 7.5 and never reach zero, so a weakened boss has to die of a
    // blast at some point. Two blasts must be enough, and his death is told once.
    boss->CurrentDriverConfig.currentHealth = 30.f;
    boss->OnDriverBaseBlowed();
    boss->OnDriverBaseBlowed();
    EXPECT_FLOAT_EQ(boss->CurrentDriverConfig.currentHealth, 0.f);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(killed, (std::vector<AnimationType>{AnimationType::Gunner, AnimationType::BigBoss}));
}

// Both vehicle kinds of driver count as drivers; a gunner riding along does not.
TEST_F(DriverTest, DriverKinds) {
    EXPECT_TRUE(MakeCharacter(AnimationType::CarDriver, 1.f)->IsDriver());
    EXPECT_TRUE(MakeCharacter(AnimationType::BikeDriver, 1.f)->IsDriver());
    EXPECT_FALSE(MakeCharacter(AnimationType::Gunner, 1.f)->IsDriver());
}

}  // namespace
}  // namespace lf

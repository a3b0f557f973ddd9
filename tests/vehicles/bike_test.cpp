/*
 * Checks an enemy made of several bikes that share one controller and count as one encounter.
 * SetUp gives the BikeOne type three fixed offsets and a body that counts its behaviour starts;
 * StartBikes then generates the level, starts it and waits out the ride in. Tests send hits
 * through the group's EnemyHitted and read the health and wreck state of single bikes beside the
 * level's destroyed count. That count moves only when the last bike is wrecked.
 */
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "crews/CarDriver.h"
#include "crews/OutfitController.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "vehicles/CarEnemyBike.h"
#include "weapons/GunsManager.h"

namespace lf {
namespace {

// A probe body that counts its ride behaviour's starts.
class BikeProbe : public ProbeView {
public:
    int starts = 0;
    void StartBehaviour() override {
        ProbeView::StartBehaviour();
        ++starts;
    }
};

class BikeTest : public VehicleFixture {
protected:
    // One offset per bike, matched by index: bike i ends its ride at offsets[i].
    const std::vector<glm::vec3> offsets{{-2.f, 0.f, 1.f}, {4.f, 0.f, -1.f}, {6.f, 0.f, 5.f}};

    void SetUp() override {
        VehicleFixture::SetUp();
        GunsManager* guns = AddManager<GunsManager>("Guns");
        GunConfig gun;
        gun.type = GunType::MachineGun;
        // The damage figures in the tests below rest on this 10.
        gun.damage = 10.f;
        guns->_gunConfigs = {gun};
        for (CarWithType& c : cars->carsLinks) {
            if (c.type != CarType::BikeOne) continue;
            // Runs later, when a car is built from the template, and reads offsets through the
            // captured fixture.
            c.controllerLink = Template<CarBase>("Bikes", [this](GameObject* r) {
                auto* bikes = r->AddComponent<CarEnemyBike>();
                bikes->bikesLocalOffset = offsets;
                return bikes;
            });
            c.carViewsLinks = {Template<VehicleView>(
                "BikeView", [](GameObject* root) { return root->AddComponent<BikeProbe>(); })};
        }
    }

    // Three bikes, then a car; the bikes have ridden in.
    void StartBikes() {
        // The car behind the bikes gives the level another enemy to move on to once the group is
        // wrecked.
        Generate({{CarType::BikeOne, 3}, {CarType::CarOne, 1}});
        levels->LevelStart();
        StepFor(CarEnemyBike::ArriveSeconds + 0.1f);
    }
    // Null when the first generated car is not a bike group, so tests assert on it before calling
    // Bike, which does not check.
    CarEnemyBike* Bikes() const { return dynamic_cast<CarEnemyBike*>(cars->GeneratedCar(0)); }
    BikeProbe* Bike(size_t i) const { return static_cast<BikeProbe*>(Bikes()->CurrentCarView[i]); }
};

TEST_F(BikeTest, RideInFromBehindOverThreeSeconds) {
    Generate({{CarType::BikeOne, 3}});
    CarEnemyBike* bikes = Bikes();
    ASSERT_NE(bikes, nullptr);
    ASSERT_EQ(bikes->BikeCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Bike(i)->GetTransform().LocalPosition().z, CarEnemyBike::WaitZ);
        EXPECT_FALSE(Bike(i)->GetGameObject()->ActiveSelf());
    }
    const float laneX = bikes->Runner()->X;
    levels->LevelStart();
    Step();
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Bike(i)->GetGameObject()->ActiveSelf());
    // Just short of the three seconds: the bikes are still off their places and no behaviour has
    // started. The 0.25 s further on takes them past the end, where each must have started exactly
    // once.
    StepFor(2.8f);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bike(i)->starts, 0);
        EXPECT_GT(glm::length(Bike(i)->GetTransform().LocalPosition() - offsets[i]), 1e-3f);
    }
    StepFor(0.25f);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bike(i)->starts, 1);
        const glm::vec3 p = Bike(i)->GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, offsets[i].x, 1e-4f);
        EXPECT_NEAR(p.z, offsets[i].z, 1e-4f);
    }
    // Bikes keep to the group's lane: only the bodies move.
    EXPECT_FLOAT_EQ(bikes->Runner()->X, laneX);
}

TEST_F(BikeTest, ThreeBikesAreOneEncounter) {
    Sounds();
    StartBikes();
    CarEnemyBike* bikes = Bikes();
    ASSERT_NE(bikes, nullptr);
    ASSERT_EQ(cars->CurrentCarEnemy(), bikes);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Bike(i)->SetCurrentCarHP(0.f);
        // The health was set to zero directly; this hit has no listener and serves to make the
        // group notice the wreck.
        bikes->EnemyHitted(ShootHitType::CarDriver, {}, nullptr, GunType::MachineGun, false);
        EXPECT_TRUE(Bike(i)->IsCarDestroyed());
        EXPECT_EQ(sounds->Count("KZcrush"), static_cast<int>(i) + 1);
        // After the first and second wreck the count stays 0 and the group remains the current
        // enemy and keeps following; the third turns all of that at once. The crush sound goes by
        // bike instead: 1, 2, 3.
        const bool last = i == 2;
        EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, last ? 1 : 0);
        EXPECT_EQ(cars->CurrentCarEnemy() == bikes, !last);
        EXPECT_EQ(bikes->Runner()->Follow, !last);
    }
    // A late hit on the wrecked group counts nothing again.
    bikes->EnemyHitted(ShootHitType::CarDriver, {}, nullptr, GunType::MachineGun, false);
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 1);
    EXPECT_EQ(sounds->Count("KZcrush"), 3);
}

TEST_F(BikeTest, APartHitDamagesOnlyItsOwnBike) {
    StartBikes();
    CarEnemyBike* bikes = Bikes();
    std::vector<ShootCarPartListener*> parts;
    for (size_t i = 0; i < 3; ++i) {
        auto* part = Bike(i)->GetGameObject()->AddComponent<ShootCarPartListener>();
        part->CurrentHp = 100.f;
        Bike(i)->currentParts.push_back({part, nullptr});
        parts.push_back(part);
    }
    const float full = Bike(0)->CurrentCarHP();
    // A bike loses the gun's damage times the part's multiplier, while the part itself loses the
    // plain 10.
    const float hit = 10.f * parts[0]->HitMPPart();
    // Each row: the bike shot, then how many hits each bike has taken so far.
    struct Row {
        size_t shot;
        int hits[3];
    };
    // The hit counts are running totals. In the third row bike 1 has been shot twice, so it stands
    // at full - 2 * hit and its part at 80, with bike 0 still untouched.
    for (const Row r : {Row{1, {0, 1, 0}}, Row{2, {0, 1, 1}}, Row{1, {0, 2, 1}}, Row{0, {1, 2, 1}}}) {
        SCOPED_TRACE(r.shot);
        bikes->EnemyHitted(ShootHitType::CarHit, {}, parts[r.shot], GunType::MachineGun, true);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(Bike(i)->CurrentCarHP(), full - hit * static_cast<float>(r.hits[i]));
            EXPECT_FLOAT_EQ(parts[i]->CurrentHp, 100.f - 10.f * static_cast<float>(r.hits[i]));
        }
    }
    // A part of a wrecked bike passes nothing on to the others.
    Bike(1)->SetCurrentCarHP(0.f);
    // Applies the zero health straight away, without needing a hit.
    bikes->CheckCarHp();
    ASSERT_TRUE(Bike(1)->IsCarDestroyed());
    bikes->EnemyHitted(ShootHitType::CarHit, {}, parts[1], GunType::MachineGun, true);
    EXPECT_FLOAT_EQ(Bike(0)->CurrentCarHP(), full - hit);
    EXPECT_FLOAT_EQ(Bike(2)->CurrentCarHP(), full - hit);
    // Still 100 - 2 * 10: the hit on the wrecked bike did not wear down its part either.
    EXPECT_FLOAT_EQ(parts[1]->CurrentHp, 80.f);
}

TEST_F(BikeTest, ABikeWithItsRiderKilledIsWreckedWithHealthLeft) {
    Sounds();
    StartBikes();
    CarEnemyBike* bikes = Bikes();
    GameObject* crew = scene->CreateObject("Rider", Bike(1)->GetGameObject());
    auto* rider = crew->AddComponent<CarDriver>();
    rider->CurrentDriverConfig.driverType = AnimationType::BikeDriver;
    // More than one hit of 10 but less than two, so the first leaves the rider alive and the
    // second kills him.
    rider->CurrentDriverConfig.currentHealth = 15.f;
    rider->_outfitController = crew->AddComponent<OutfitController>();
    rider->_outfitController->IsHelmetOn = false;
    auto* listener = crew->AddComponent<ShootDriverListener>();
    listener->driver = rider;
    // Puts the rider in this bike's crew list, which ties his death to bike 1 and not to the
    // others.
    Bike(1)->AddCrew(rider);
    const float full = Bike(1)->CurrentCarHP();

    bikes->EnemyHitted(ShootHitType::CarDriver, {}, listener, GunType::MachineGun, false);
    EXPECT_FALSE(Bike(1)->IsCarDestroyed());
    bikes->EnemyHitted(ShootHitType::CarDriver, {}, listener, GunType::MachineGun, false);
    EXPECT_TRUE(rider->IsDead());
    EXPECT_TRUE(Bike(1)->IsCarDestroyed());
    // The wreck came from the lost rider alone, so health above zero does not mean a bike is still
    // riding.
    EXPECT_FLOAT_EQ(Bike(1)->CurrentCarHP(), full);
    EXPECT_FALSE(Bike(0)->IsCarDestroyed());
    EXPECT_FALSE(Bike(2)->IsCarDestroyed());
    // One bike of three is down, so the encounter is not counted yet, though its crush sound has
    // played.
    EXPECT_EQ(levels->CurrentLevelConfig()->destroyedCars, 0);
    EXPECT_EQ(sounds->Count("KZcrush"), 1);
}

}  // namespace
}  // namespace lf

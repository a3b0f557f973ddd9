/*
 * Checks how a car view manages its crew, and how a bike sways. The fixture registers a character
 * template for each type in use; tests add slots to a view, and OnCarCreated then fills the seats,
 * hands over the tuning and links gunners to their mounts. After that the tests change health
 * values directly and call the view's methods for starting, stopping, dropping and cleaning. Probe
 * classes count the calls that reach characters and mounts.
 */
#include "ViewFixture.h"
#include "crews/CarDriverRoofJumper.h"
#include "crews/CharacterSocketBase.h"
#include "crews/OutfitController.h"
#include "vehicles/CarPlayer.h"

namespace lf {
namespace {

// Replaces the behaviour with a counter, so a test sees that the start arrived without anything
// else happening.
class ProbeDriver : public CarDriverBase {
public:
    int starts = 0;
    void StartBehaviour() override { ++starts; }
};

// Each override only counts, which shows how often the view passed a call on to this mount.
class ProbeSocket : public CharacterSocketBase {
public:
    int starts = 0, stops = 0, deaths = 0, cleans = 0;
    void StartBehaviour() override { ++starts; }
    void StopBehaviour() override { ++stops; }
    void OnPlayedDead() override { ++deaths; }
    void CleanCarView() override { ++cleans; }
};

class CrewSlotsTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        cars = AddManager<CarManager>("CarManager");
        for (AnimationType t : {AnimationType::CarDriver, AnimationType::Gunner, AnimationType::CarSitter,
                                AnimationType::BikeDriver}) {
            cars->_botDrivers.push_back({t, Template<CarDriverBase>("Char", [](GameObject* root) {
                                             return root->AddComponent<ProbeDriver>();
                                         })});
        }
        // Roof jumpers use the real class, because their test asks IsJumping and a probe has no
        // such state.
        cars->_botDrivers.push_back(
            {AnimationType::RoofJumper, Template<CarDriverBase>("Jumper", [](GameObject* root) {
                 return root->AddComponent<CarDriverRoofJumper>();
             })});
    }
    // Slots have to be added before OnCarCreated, which spawns the characters. The returned
    // reference points into the vector, and a later AddSlot may move the elements, so use it at
    // once and do not keep it.
    CarCharSlot& AddSlot(CarViewBase* v, AnimationType type, bool rolled = false) {
        CarCharSlot s;
        s.type = type;
        s.rolled = rolled;
        s.carSlot = &v->GetGameObject()->CreateChild("Seat")->GetTransform();
        v->charSlots.push_back(s);
        return v->charSlots.back();
    }
    static CarHealth CrewHealth() {
        CarHealth h = Health(CarType::CarOne);
        h.charHealth = 40.f;
        // Equal bounds fix the cooldown at 2 s whatever the random draw.
        h.charShootCdMin = h.charShootCdMax = 2.f;
        return h;
    }

    CarManager* cars = nullptr;
};

TEST_F(CrewSlotsTest, CharactersAreSpawnedIntoTheirSeatsWithTheCarsTuning) {
    // With two levels complete the damage multiplier is 1 + 2 x 0.3 = 1.6, below the cap of 2. The
    // car's shot damage of 5 therefore becomes 8.
    SetRemote(R"({"damageMpBase":1,"damageMpStep":0.3,"damageMpMax":2})");
    PlayerManager::SetDifficultyLevelsComplete(2);
    CharactersHealth gunner;
    gunner.type = AnimationType::Gunner;
    gunner.charHealth = 75.f;
    // A full chance means the rolled gunner slot is sure to be filled, so the checks can index two
    // characters.
    gunner.rollChance = 100.f;
    cars->charsHealth.push_back(gunner);

    auto* v = MakeView<CarViewEnemy>(0);
    AddSlot(v, AnimationType::CarDriver);
    AddSlot(v, AnimationType::Gunner, true);
    v->OnCarCreated(CrewHealth());

    ASSERT_EQ(v->GeneratedChars().size(), 2u);
    CarDriverBase* driver = v->GeneratedChars()[0];
    CarDriverBase* gun = v->GeneratedChars()[1];
    EXPECT_EQ(driver->GetTransform().Parent(), v->charSlots[0].carSlot);
    EXPECT_EQ(driver->GetTransform().LocalPosition(), glm::vec3(0.f));
    EXPECT_EQ(driver->ConnectedToCar.Get(), v);
    EXPECT_EQ(driver->CurrentDriverConfig.driverType, AnimationType::CarDriver);
    // The character table has no entry for this type, so the car's own value of 40 applies.
    EXPECT_FLOAT_EQ(driver->CurrentDriverConfig.fullHealth, 40.f);
    EXPECT_FLOAT_EQ(gun->CurrentDriverConfig.currentHealth, 75.f);  // the character table wins
    EXPECT_FLOAT_EQ(gun->CurrentDriverConfig.shootCd, 2.f);
    EXPECT_FLOAT_EQ(gun->CurrentDriverConfig.shootDamage, 5.f * 1.6f);
    EXPECT_FALSE(gun->CurrentDriverConfig.OnBase);
    EXPECT_TRUE(v->IsThisCarCharacter(gun));

    // A second car with its own crew gives the membership check something to refuse; a test with
    // only own characters would also pass if it answered yes to everyone.
    auto* other = MakeView<CarViewEnemy>(0);
    AddSlot(other, AnimationType::CarDriver);
    other->OnCarCreated(CrewHealth());
    EXPECT_FALSE(v->IsThisCarCharacter(other->GeneratedChars()[0]));
}

TEST_F(CrewSlotsTest, ARolledSlotStaysEmptyWhenTheRollFails) {
    CharactersHealth sitter;
    sitter.type = AnimationType::CarSitter;
    sitter.levelOpen = 50;  // not yet: the roll always fails
    cars->charsHealth.push_back(sitter);
    auto* v = MakeView<CarViewEnemy>(0);
    AddSlot(v, AnimationType::CarSitter, true);
    AddSlot(v, AnimationType::CarSitter, false);  // unrolled: always there
    v->OnCarCreated(CrewHealth());
    // A failed roll adds no null entry: one character comes out of two slots. The index in
    // GeneratedChars then differs from the slot index, here 0 against 1.
    ASSERT_EQ(v->GeneratedChars().size(), 1u);
    EXPECT_EQ(v->GeneratedChars()[0]->GetTransform().Parent(), v->charSlots[1].carSlot);
}

TEST_F(CrewSlotsTest, OnlyADeadDriverEndsTheCar) {
    auto* v = MakeView<CarViewEnemy>(0);
    AddSlot(v, AnimationType::CarDriver);
    AddSlot(v, AnimationType::Gunner);
    v->OnCarCreated(CrewHealth());
    CarDriverBase* driver = v->GeneratedChars()[0];
    CarDriverBase* gunner = v->GeneratedChars()[1];
    // Health is set directly, without a hit, so nothing but the view's own check is tested.
    gunner->CurrentDriverConfig.currentHealth = 0.f;
    EXPECT_FALSE(v->IsDriverDead());
    driver->CurrentDriverConfig.currentHealth = 0.f;
    EXPECT_TRUE(v->IsDriverDead());
}

TEST_F(CrewSlotsTest, DeadCrewWithoutHelmetsFallOff) {
    auto* v = MakeView<CarViewEnemy>(0);
    AddSlot(v, AnimationType::Gunner);
    AddSlot(v, AnimationType::Gunner);
    AddSlot(v, AnimationType::CarSitter);
    v->OnCarCreated(CrewHealth());
    CarDriverBase* bare = v->GeneratedChars()[0];
    CarDriverBase* helmeted = v->GeneratedChars()[1];
    CarDriverBase* alive = v->GeneratedChars()[2];
    // The outfit controller is added after spawning, only to this gunner, so the two dead ones
    // differ in nothing but the helmet.
    helmeted->_outfitController = helmeted->GetGameObject()->AddComponent<OutfitController>();
    helmeted->_outfitController->IsHelmetOn = true;
    bare->CurrentDriverConfig.currentHealth = 0.f;
    helmeted->CurrentDriverConfig.currentHealth = 0.f;
    v->CheckCarChars();
    EXPECT_TRUE(bare->IsDroped());
    EXPECT_FALSE(helmeted->IsDroped());
    EXPECT_FALSE(alive->IsDroped());
    // Unlike the check above, this takes everyone still seated, with or without a helmet and alive
    // or dead.
    v->DropCharacters(DriverDropType::Car);
    EXPECT_TRUE(helmeted->IsDroped() && alive->IsDroped());
}

TEST_F(CrewSlotsTest, GunMountsStartAndStopWithTheirCrew) {
    auto* v = MakeView<CarViewEnemy>(0);
    auto* socketA = v->GetGameObject()->CreateChild("MountA")->AddComponent<ProbeSocket>();
    auto* socketB = v->GetGameObject()->CreateChild("MountB")->AddComponent<ProbeSocket>();
    // The reference is used within the same statement, before the next AddSlot can move the slots.
    AddSlot(v, AnimationType::Gunner).socket = socketA;
    AddSlot(v, AnimationType::Gunner).socket = socketB;
    v->OnCarCreated(CrewHealth());
    EXPECT_EQ(socketA->currentCarView, v);
    EXPECT_EQ(socketA->currentSocketChar.Get(), v->GeneratedChars()[0]);
    EXPECT_EQ(v->GeneratedChars()[1]->CurrentSocket.Get(), socketB);

    v->GeneratedChars()[1]->CurrentDriverConfig.currentHealth = 0.f;  // a dead gunner's mount stays still
    v->StartBehaviour();
    EXPECT_EQ(socketA->starts, 1);
    EXPECT_EQ(socketB->starts, 0);
    // Mounts and characters are started by separate calls: StartBehaviour reached the mounts, and
    // this one reaches the characters.
    v->StartCharBehaviours();
    // The cast holds because the fixture's gunner template adds a ProbeDriver.
    EXPECT_EQ(static_cast<ProbeDriver*>(v->GeneratedChars()[0])->starts, 1);

    CarPlayer::OnPlayedDead.Invoke();  // the player car was wrecked
    // The event reaches both mounts, including the one that was never started because its gunner
    // is dead.
    EXPECT_EQ(socketA->deaths, 1);
    EXPECT_EQ(socketB->deaths, 1);
    v->StopBehaviour();
    EXPECT_EQ(socketA->stops, 1);
    v->CleanCarView();
    EXPECT_EQ(socketB->cleans, 1);
}

TEST_F(CrewSlotsTest, RoofJumpersGoOneAtATime) {
    auto* v = MakeView<CarViewEnemy>(0);
    AddSlot(v, AnimationType::CarDriver);
    AddSlot(v, AnimationType::RoofJumper);
    AddSlot(v, AnimationType::RoofJumper);
    v->OnCarCreated(CrewHealth());
    Step();  // the jumpers set up their jump roots
    auto* first = static_cast<CarDriverRoofJumper*>(v->GeneratedChars()[1]);
    auto* second = static_cast<CarDriverRoofJumper*>(v->GeneratedChars()[2]);
    // Each call sends one jumper, in slot order, so the second stays seated until the next call.
    // Index 0 is the car driver, which is why the jumpers are read from 1 and 2.
    v->CheckForRoofJumper();
    EXPECT_TRUE(first->IsJumping());
    EXPECT_FALSE(second->IsJumping());
    v->CheckForRoofJumper();  // the next jumper timer
    EXPECT_TRUE(second->IsJumping());

    auto* plain = MakeView<CarViewEnemy>(0);
    AddSlot(plain, AnimationType::CarDriver);
    plain->OnCarCreated(CrewHealth());
    plain->CheckForRoofJumper();  // nothing to send, nothing happens
}

class BikeSwayTest : public ViewFixture {};

TEST_F(BikeSwayTest, ABikeSwaysAroundItsPlaceUntilStopped) {
    auto* bike = MakeView<CarViewEnemyBike>(0, "Bike");
    bike->OnCarCreated(Health(CarType::BikeOne));
    bike->StartBehaviour();
    EXPECT_TRUE(bike->IsSwaying());
    float maxX = 0.f, maxZ = 0.f;
    // 300 frames are about 5 s, long enough for the bike to move out on both axes.
    for (int i = 0; i < 300; ++i) {
        Step();
        const glm::vec3 p = bike->GetTransform().LocalPosition();
        maxX = std::max(maxX, std::abs(p.x));
        maxZ = std::max(maxZ, std::abs(p.z));
    }
    // Each sway returns to where it started, so the bike never drifts off.
    EXPECT_GT(maxZ, 0.1f);
    // The upper bounds, 0.8 along z and 0.5 along x, allow 0.001 for rounding. If a sway began
    // from wherever the last one ended, the offsets could add up and pass them; the lower bounds
    // show that the bike moved at all.
    EXPECT_LE(maxZ, 0.8f + 1e-3f);
    EXPECT_GT(maxX, 0.05f);
    EXPECT_LE(maxX, 0.5f + 1e-3f);
    bike->StopBehaviour();
    EXPECT_FALSE(bike->IsSwaying());
}

}  // namespace
}  // namespace lf

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "crews/CarDriver.h"
#include "crews/CharacterSocketBaseGun.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "road/EnemyBase.h"
#include "road/EnemyBasePlacer.h"
#include "road/FakeDrop.h"
#include "vehicles/VehicleFixture.h"
#include "weapons/GunConfig.h"
#include "weapons/GunsManager.h"

namespace lf {
namespace {

// A piece that counts how often it is told to drop.
class CountingDrop : public FakeDrop {
public:
    int drops = 0;
    void DropPart(glm::vec3 center, bool onFinish) override {
        ++drops;
        FakeDrop::DropPart(center, onFinish);
    }
};

ShootCarPartListener* Part(GameObject* root, const char* name, glm::vec3 at, EnemyBase* base,
                           CountingDrop** dropOut = nullptr) {
    GameObject* go = root->GetScene()->CreateObject(name, root);
    go->SetLayer(LayerMask::BaseParts);
    go->GetTransform().SetLocalPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.f));
    go->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* drop = go->AddComponent<CountingDrop>();
    drop->_dropType = DropType::CentrePart;
    auto* listener = go->AddComponent<ShootCarPartListener>();
    base->_currentParts.push_back({listener, drop});
    if (dropOut) *dropOut = drop;
    return listener;
}

Transform* Anchor(GameObject* root, const char* name, glm::vec3 at) {
    GameObject* go = root->GetScene()->CreateObject(name, root);
    go->GetTransform().SetLocalPosition(at);
    return &go->GetTransform();
}

BoxCollider* Volume(GameObject* root, const char* name, glm::vec3 at) {
    GameObject* go = root->GetScene()->CreateObject(name, root);
    go->GetTransform().SetLocalPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({26.f, 4.f, 2.f});
    box->SetTrigger(true);
    return box;
}

// Everything a base template holds, small: a wall that shields the gunner behind it, a crate, a
// sitter in the open, a gunner at a mount, a provoker that only comes out on a lucky roll, a gas
// can (forced) and a cash box, and the zone's two volumes.
Template<EnemyBase> TestBaseLink() {
    return Template<EnemyBase>("TestBase", [](GameObject* root) {
        auto* base = root->AddComponent<EnemyBase>();
        CountingDrop* wallDrop = nullptr;
        ShootCarPartListener* wall = Part(root, "Wall", {0.f, 0.75f, 0.f}, base, &wallDrop);
        Part(root, "Crate", {0.f, 0.5f, 3.f}, base);
        base->charSlots.push_back({false, AnimationType::Gunner, Anchor(root, "Behind", {-1.f, 0.f, 0.f}), wall, nullptr});
        base->charSlots.push_back({false, AnimationType::CarSitter, Anchor(root, "Open", {-1.f, 0.f, 3.f}), nullptr, nullptr});
        auto* socket = Anchor(root, "Mount", {0.f, 0.5f, -3.f})->GetGameObject()->AddComponent<CharacterSocketBaseGun>();
        base->charSlots.push_back({false, AnimationType::GunnerSitter, Anchor(root, "AtGun", {-1.f, 0.f, -3.f}), nullptr, socket});
        base->charSlots.push_back({true, AnimationType::Provoker, Anchor(root, "Lucky", {-2.f, 0.f, 0.f}), nullptr, nullptr});
        for (auto [name, type, forced] : {std::tuple{"GasCan", SupDropType::GasCan, true},
                                          std::tuple{"MoneyBox", SupDropType::MoneyBox, false}}) {
            GameObject* go = root->GetScene()->CreateObject(name, root);
            auto* drop = go->AddComponent<FakeDrop>();
            base->_supDropConfigs.push_back({forced, type, drop});
        }
        base->baseEnter = Volume(root, "BaseEnter", {13.f, 2.f, -10.f});
        base->baseExit = Volume(root, "BaseExit", {13.f, 2.f, 10.f});
        return base;
    });
}

// A character with one hit box that knows it.
Template<CarDriverBase> CrewLink(const std::string& name) {
    return Template<CarDriverBase>(name, [](GameObject* root) -> CarDriverBase* {
        auto* d = root->AddComponent<CarDriver>();
        GameObject* body = root->GetScene()->CreateObject("Body", root);
        body->SetLayer(LayerMask::CarDriver);
        body->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
        body->AddComponent<BoxCollider>()->SetSize({0.5f, 1.6f, 0.5f});
        body->AddComponent<ShootDriverListener>()->driver = d;
        return d;
    });
}

ShootDriverListener* HitBox(CarDriverBase* c) {
    return c->GetGameObject()->FindInChildren("Body")->GetComponent<ShootDriverListener>();
}

class EnemyBaseTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        guns = AddManager<GunsManager>("GunsManager");
        // An explosive gun: a base hit deals the larger of the two damages.
        GunConfig machineGun;
        machineGun.type = GunType::MachineGun;
        machineGun.damage = 4.f;
        machineGun.blowDamage = 6.f;
        guns->_gunConfigs = {machineGun};
        for (AnimationType t : {AnimationType::Gunner, AnimationType::CarSitter, AnimationType::GunnerSitter,
                                AnimationType::Provoker})
            cars->_botDrivers.push_back({t, CrewLink(EnumText(t))});
        CarHealth b;
        b.type = CarType::EnemyBase;
        b.charHealth = 25.f;
        b.charShootDamage = 20.f;
        b.charShootCdMin = 1.f;
        b.charShootCdMax = 2.f;
        b.gunDamage = 3.f;
        b.gunShootCdMin = 1.5f;
        b.gunShootCdMax = 1.5f;
        b.carPartHP = 10.f;
        cars->carsHealth.push_back(b);
        // The lucky provoker only comes out from level 5 on.
        cars->charsHealth.push_back({AnimationType::Provoker, 40.f, 100.f, 5});
        damaged = EnemyBase::OnBaseDamaged.Subscribe([this](float f) { fills.push_back(f); });
        states = EnemyBasePlacer::OnBaseStateChanged.Subscribe([this](BaseState s) { raised.push_back(s); });
    }

    // A base on its own, created as the placer would create it.
    EnemyBase* MakeBase() {
        EnemyBase* base = TestBaseLink().Instantiate(scene->Root());
        base->OnBaseCreated(cars->GetCarConfig(CarType::EnemyBase));
        return base;
    }
    float Damage() const { return EnemyBase::PlayerDamage(GunType::MachineGun); }
    void Shoot(EnemyBase* base, ShootListener* l, ShootHitType type = ShootHitType::BaseHit, bool target = true) {
        base->EnemyHitted(type, l->GetTransform().Position(), l, GunType::MachineGun, target);
    }
    static CarDriverBase* Crew(EnemyBase* base, AnimationType t) {
        for (CarDriverBase* c : base->GeneratedChars())
            if (c->CurrentDriverConfig.driverType == t) return c;
        return nullptr;
    }

    GunsManager* guns = nullptr;
    std::vector<float> fills;
    std::vector<BaseState> raised;
    Subscription damaged, states;
};

TEST_F(EnemyBaseTest, CrewTakesTheBaseTuningAndTheDamageFactorStaysOneWithDefaults) {
    PlayerManager::SetPlayerLevel(3);
    PlayerManager::SetDifficultyLevelsComplete(40);  // the defaults clamp the factor to 1 anyway
    EnemyBase* base = MakeBase();
    ASSERT_EQ(base->GeneratedChars().size(), 3u);  // the provoker's kind opens on level 5
    EXPECT_FLOAT_EQ(base->DamageMp, 1.f);
    for (CarDriverBase* c : base->GeneratedChars()) {
        const CarDriverConfig& cfg = c->CurrentDriverConfig;
        EXPECT_TRUE(cfg.OnBase);
        EXPECT_FLOAT_EQ(cfg.fullHealth, 25.f);
        EXPECT_FLOAT_EQ(cfg.currentHealth, 25.f);
        EXPECT_FLOAT_EQ(cfg.shootDamage, 20.f);
        EXPECT_GE(cfg.shootCd, 1.f);
        EXPECT_LE(cfg.shootCd, 2.f);
        EXPECT_FALSE(c->IsVisible);  // nobody shoots before the camera sees them
    }
    EXPECT_FLOAT_EQ(base->FullBaseHP(), 75.f);
    EXPECT_FLOAT_EQ(base->CurrentBaseHP(), 75.f);
    for (const BaseParts& p : base->_currentParts) EXPECT_FLOAT_EQ(p.partShootListener->CurrentHp, 10.f);
    // The mount knows its gunner and fires with the base's gun tuning, no factor.
    CarDriverBase* gunner = Crew(base, AnimationType::GunnerSitter);
    ASSERT_NE(gunner, nullptr);
    CharacterSocketBaseGun* socket = base->charSlots[2].socket;
    EXPECT_EQ(gunner->CurrentSocket.Get(), socket);
    EXPECT_EQ(socket->currentSocketChar.Get(), gunner);
    EXPECT_FLOAT_EQ(socket->ShotDamage(), 3.f);
    EXPECT_FLOAT_EQ(socket->fire.ShootCd(), 1.5f);
    EXPECT_FLOAT_EQ(socket->fire.FlyTime(), CharacterSocketBaseGun::ShotFlyTime);

    // With a factor that can grow, the crew's shots grow with the player's progress.
    SetRemote(R"({"damageMpMax": 3.0})");
    EnemyBase* harder = MakeBase();
    EXPECT_FLOAT_EQ(harder->DamageMp, 3.f);
    for (CarDriverBase* c : harder->GeneratedChars()) EXPECT_FLOAT_EQ(c->CurrentDriverConfig.shootDamage, 60.f);
}

TEST_F(EnemyBaseTest, SupplyDropsNeverShowOnTheFirstLevelEvenForced) {
    struct Case {
        int level;
        const char* remote;
        bool gasCan;    // forced
        bool moneyBox;  // drawn
    } cases[] = {
        {1, R"({"BaseMoneyChance": 100})", false, false},
        {2, R"({"BaseMoneyChance": 100})", true, true},
        {2, R"({"BaseMoneyChance": 0, "BaseCanChance": 0})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.remote);
        PlayerManager::SetPlayerLevel(c.level);
        SetRemote(c.remote);
        EnemyBase* base = MakeBase();
        EXPECT_EQ(base->_supDropConfigs[0].drop->GetGameObject()->ActiveSelf(), c.gasCan);
        EXPECT_EQ(base->_supDropConfigs[1].drop->GetGameObject()->ActiveSelf(), c.moneyBox);
    }
}

TEST_F(EnemyBaseTest, ShieldedCrewIsUntouchableWhileTheBarStillRefreshes) {
    PlayerManager::SetPlayerLevel(3);
    EnemyBase* base = MakeBase();
    CarDriverBase* behind = Crew(base, AnimationType::Gunner);
    CarDriverBase* open = Crew(base, AnimationType::CarSitter);
    ASSERT_TRUE(behind && open);
    ASSERT_FLOAT_EQ(Damage(), 6.f);

    Shoot(base, HitBox(behind), ShootHitType::BaseDriver);
    EXPECT_FLOAT_EQ(behind->CurrentDriverConfig.currentHealth, 25.f);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills.back(), 1.f);

    Shoot(base, HitBox(open), ShootHitType::BaseDriver);
    EXPECT_FLOAT_EQ(open->CurrentDriverConfig.currentHealth, 25.f - Damage());
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_NEAR(fills.back(), (75.f - Damage()) / 75.f, 1e-5f);

    // A hit on someone of another object only refreshes the bar.
    EnemyBase* other = MakeBase();
    Shoot(base, HitBox(Crew(other, AnimationType::Gunner)), ShootHitType::BaseDriver);
    EXPECT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(Crew(other, AnimationType::Gunner)->CurrentDriverConfig.currentHealth, 25.f);

    // The wall: not without the target flag; with it, until it falls, once.
    ShootCarPartListener* wall = base->_currentParts[0].partShootListener;
    auto* wallDrop = static_cast<CountingDrop*>(base->_currentParts[0].drop);
    Shoot(base, wall, ShootHitType::BaseHit, false);
    EXPECT_FLOAT_EQ(wall->CurrentHp, 10.f);
    for (int i = 0; i < 10 && wall->CurrentHp > 0.f; ++i) Shoot(base, wall);
    EXPECT_LE(wall->CurrentHp, 0.f);
    EXPECT_EQ(wallDrop->drops, 1);
    EXPECT_TRUE(wall->IsPartDroped);
    for (int i = 0; i < 3; ++i) Shoot(base, wall);
    EXPECT_EQ(wallDrop->drops, 1);
    EXPECT_EQ(fills.size(), 3u);  // part hits leave the bar alone

    // Now the gunner behind it can be hit.
    Shoot(base, HitBox(behind), ShootHitType::BaseDriver);
    EXPECT_FLOAT_EQ(behind->CurrentDriverConfig.currentHealth, 25.f - Damage());
}

// A gas can's blast hurts the crew without a hit on anyone; the bar hears of it when the can asks
// the base to count its crew, and only when something changed.
TEST_F(EnemyBaseTest, ABlastThatHurtsTheCrewRefreshesTheBar) {
    PlayerManager::SetPlayerLevel(3);
    EnemyBase* base = MakeBase();
    base->CheckBaseChars();
    EXPECT_TRUE(fills.empty());
    Crew(base, AnimationType::CarSitter)->OnDriverBaseBlowed();
    base->CheckBaseChars();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(fills.back(), 50.f / 75.f, 1e-5f);
    base->CheckBaseChars();
    EXPECT_EQ(fills.size(), 1u);
}

// The base on the road: the level's line-up sends the road to the base segment, the placer builds
// the base there, and the player's car drives through its zone.
class BasePlacerTest : public EnemyBaseTest {
protected:
    void SetUp() override {
        EnemyBaseTest::SetUp();
        PlayerManager::SetPlayerLevel(3);
        levels->_basesLinks = {TestBaseLink()};
        Settle();
        // The road's base segment carries the placer.
        TrackGenerator* road = levels->CurrentGenerator();
        ASSERT_NE(road, nullptr);
        TrackLevel& level = road->Levels[static_cast<size_t>(road->CurrentLevelIndex())];
        for (SegmentSequence& seq : level.sequences)
            if (seq.name == "EnemyBase")
                seq.segments = {Template<RoadSegment>("BasePiece", [](GameObject* root) {
                    auto* s = root->AddComponent<RoadSegment>();
                    s->Length = 40.f;
                    GameObject* p = root->GetScene()->CreateObject("Placer", root);
                    p->GetTransform().SetLocalPosition({-6.f, 0.f, 20.f});
                    p->AddComponent<EnemyBasePlacer>();
                    return s;
                })};
        Generate({{CarType::EnemyBase, 1}, {CarType::CarOne, 1}});
        levels->LevelStart();
        for (int i = 0; i < 600 && !Built(); ++i) Step();
        ASSERT_TRUE(Built());
    }
    EnemyBase* Base() const { return dynamic_cast<EnemyBase*>(cars->CurrentEnemyBase()); }
    EnemyBasePlacer* Placer() const { return Base() ? Base()->PlacerLink : nullptr; }
    bool Built() const { return Base() && Base()->FullBaseHP() > 0.f; }
    // Puts the volume onto the player's car, so the next frame finds them touching.
    void Touch(BoxCollider* volume) {
        volume->GetTransform().SetPosition(PlayerCar()->MainCarView()->GetTransform().Position());
        Step();
    }
    // Shield first, then the character; a bounded number of shots, so a base that cannot be
    // hurt fails instead of hanging.
    void KillCrew() {
        for (CarDriverBase* c : Base()->GeneratedChars()) {
            if (const ShootListener* shield = c->WaitForPart.Get())
                for (int i = 0; i < 100 && shield->CurrentHp > 0.f; ++i)
                    Shoot(Base(), const_cast<ShootListener*>(shield));
            for (int i = 0; i < 100 && !c->IsDead(); ++i) Shoot(Base(), HitBox(c), ShootHitType::BaseDriver);
            ASSERT_TRUE(c->IsDead());
        }
    }
    int Done() const { return levels->CurrentLevelConfig()->destroyedCars; }
};

TEST_F(BasePlacerTest, TheBaseStandsBesideTheRoadAndTheRosterKnowsIt) {
    EXPECT_EQ(cars->CurrentCarEnemy(), nullptr);
    EXPECT_EQ(Placer()->CurrentBaseState(), BaseState::None);
    EXPECT_EQ(Base()->GetTransform().LocalPosition(), EnemyBasePlacer::BaseLocalPosition);
    EXPECT_TRUE(Placer()->IsCheckingState());
    EXPECT_TRUE(raised.empty());
}

TEST_F(BasePlacerTest, TheExitVolumeEndsTheBaseAtOnce) {
    Touch(Base()->baseEnter);
    ASSERT_EQ(raised, std::vector<BaseState>{BaseState::Entered});
    StepFor(1.2f);
    EXPECT_NEAR(Time::TimeScale(), CarBase::BaseTimeScale, 1e-4f);
    const int before = Done();
    Touch(Base()->baseExit);
    // Crew still standing, and the encounter is over in that same frame.
    EXPECT_GT(Base()->CurrentBaseHP(), 0.f);
    EXPECT_EQ(Placer()->CurrentBaseState(), BaseState::Exit);
    EXPECT_EQ(raised, (std::vector<BaseState>{BaseState::Entered, BaseState::Exit}));
    EXPECT_EQ(Done(), before + 1);
    EXPECT_NE(cars->CurrentCarEnemy(), nullptr);  // the next car is on its way
    StepFor(1.2f);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(BasePlacerTest, TheLastKillEndsTheBaseOneSecondOfRealTimeLater) {
    Touch(Base()->baseEnter);
    StepFor(1.2f);
    const int before = Done();
    KillCrew();
    EXPECT_EQ(Placer()->CurrentBaseState(), BaseState::Exit);
    EXPECT_TRUE(Placer()->IsExitPending());
    // Still slowed down and still fighting for most of a real second...
    const double killedAt = Time::UnscaledTime();
    while (Time::UnscaledTime() - killedAt < 0.95) {
        Step();
        ASSERT_EQ(Done(), before);
        ASSERT_EQ(raised.size(), 1u);
        ASSERT_NEAR(Time::TimeScale(), CarBase::BaseTimeScale, 1e-4f);
    }
    // ...and over once it has passed, not 1 / 0.7 s later.
    while (Time::UnscaledTime() - killedAt < 1.02) Step();
    EXPECT_EQ(Done(), before + 1);
    EXPECT_EQ(raised, (std::vector<BaseState>{BaseState::Entered, BaseState::Exit}));
    // Driving through the exit volume afterwards changes nothing.
    Touch(Base()->baseExit);
    EXPECT_EQ(Done(), before + 1);
    EXPECT_EQ(raised.size(), 2u);
    StepFor(1.2f);
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

}  // namespace
}  // namespace lf

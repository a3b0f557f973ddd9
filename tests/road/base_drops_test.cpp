/*
 * Exercises the loose pieces of an enemy base: plain parts, exploding gas cans and cash boxes,
 * each dropped by a shot or by a blast. The fixture sets up physics, the drop settings and a base
 * that counts crew checks; Piece and Character then add parts and crew under that base. Tests step
 * the scene once after building, trigger a drop directly, then step further where motion or a fuse
 * matters. Repeated drops are tried on each kind of piece, because a piece must react only once.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/LevelFlow.h"
#include "crews/CarDriver.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "crews/ShootGasCanListener.h"
#include "crews/ShootMoneyBoxListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "road/FakeDropEnemyBase.h"
#include "road/FakeDropEnemyBaseCollectorBox.h"
#include "road/FakeDropEnemyBaseGasCan.h"
#include "road/PartDropManager.h"
#include "vehicles/EnemyBaseTarget.h"

namespace lf {
namespace {

// The base as the roster sees it: counts the crew checks a blast asks for.
class CountingBase : public EnemyBaseTarget {
public:
    // Raised by CheckBaseChars; the gas can test uses it to count blasts.
    int checks = 0;
    void BaseHitted(ShootHitType, glm::vec3, ShootListener*, GunType, bool) override {}
    BaseState PlacerState() const override { return BaseState::Entered; }
    void CheckBaseChars() override { ++checks; }
};

class BaseDropsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PhysicsWorld::Install(*scene);
        auto* tables = AddManager<PartDropManager>("PartDropManager");
        BaseDropConfig& b = tables->_baseDropConfig;
        b.disableColliderTime = 0.3f;
        // The upward part is at least 1 against at most 0.2 sideways, and the force is pinned to
        // 5, so whatever direction is taken from the range the piece goes mainly up.
        b.dropVectorMin = {-0.2f, 1.f, -0.2f};
        b.dropVectorMax = {0.2f, 1.2f, 0.2f};
        b.dropForceMin = b.dropForceMax = 5.f;
        base = scene->CreateObject("Base")->AddComponent<CountingBase>();
        Cars()->SetBase(base);
    }

    // Builds a part as it sits on the base before a drop: on the BaseParts layer, kinematic, with
    // 30 HP. The drop type D selects the matching shot listener at compile time, and listenerOut
    // hands that listener back to tests that check its HP.
    template <class D>
    D* Piece(const std::string& name, glm::vec3 pos, ShootCarPartListener** listenerOut = nullptr) {
        GameObject* go = scene->CreateObject(name, base->GetGameObject());
        go->SetLayer(LayerMask::BaseParts);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.4f));
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* drop = go->AddComponent<D>();
        drop->_dropType = DropType::CentrePart;
        ShootCarPartListener* l = nullptr;
        if constexpr (std::is_same_v<D, FakeDropEnemyBaseGasCan>)
            l = go->AddComponent<ShootGasCanListener>();
        else if constexpr (std::is_same_v<D, FakeDropEnemyBaseCollectorBox>)
            l = go->AddComponent<ShootMoneyBoxListener>();
        else
            l = go->AddComponent<ShootCarPartListener>();
        l->SetListenerHP(30.f);
        if (listenerOut) *listenerOut = l;
        return drop;
    }
    // A character standing on the base: two hit colliders, as a body and a head.
    CarDriver* Character(AnimationType type, float health, glm::vec3 pos) {
        GameObject* root = scene->CreateObject("Crew", base->GetGameObject());
        root->GetTransform().SetPosition(pos);
        auto* d = root->AddComponent<CarDriver>();
        // Both colliders point to the same driver. A blast reaching the two of them must still
        // hurt the character once, which the boss's health in the gas can test shows.
        for (float y : {0.5f, 1.5f}) {
            GameObject* part = root->CreateChild("Hit");
            part->SetLayer(LayerMask::CarDriver);
            part->GetTransform().SetLocalPosition({0.f, y, 0.f});
            part->AddComponent<SphereCollider>()->SetRadius(0.3f);
            part->AddComponent<ShootDriverListener>()->driver = d;
        }
        CarDriverConfig cfg;
        cfg.driverType = type;
        cfg.fullHealth = cfg.currentHealth = health;
        cfg.OnBase = true;
        d->SetDriverConfig(cfg);
        return d;
    }
    static bool Gone(const FakeDrop* d) { return !d->GetGameObject()->ActiveSelf(); }

    CountingBase* base = nullptr;
};

TEST_F(BaseDropsTest, ABasePieceFliesOnceWithItsColliderOffForAMoment) {
    ShootCarPartListener* listener = nullptr;
    auto* wall = Piece<FakeDropEnemyBase>("Wall", {0.f, 1.f, 0.f}, &listener);
    Step();
    wall->DropPart(glm::vec3(0.f), false);
    EXPECT_TRUE(wall->Droped());
    EXPECT_EQ(wall->GetGameObject()->Layer(), LayerMask::CarPartsDroped);
    EXPECT_FALSE(wall->PartBody()->IsKinematic());
    EXPECT_FALSE(wall->PartCollider()->Enabled());
    Step();
    EXPECT_GT(wall->PartBody()->Velocity().y, 3.f);  // up and out with the base setting
    // The collider is off for 0.3 s, so 0.35 s is just enough to see it return.
    StepFor(0.35f);
    EXPECT_TRUE(wall->PartCollider()->Enabled());
    EXPECT_FALSE(wall->ColliderOff());

    // A second drop, or a blast, changes nothing: the collider stays on.
    wall->DropPart(glm::vec3(0.f), false);
    wall->DropPartBlowBase(glm::vec3(0.f));
    EXPECT_TRUE(wall->PartCollider()->Enabled());

    auto* sign = Piece<FakeDropEnemyBase>("Sign", {3.f, 1.f, 0.f});
    sign->isSwitcher = true;
    sign->switchTo = scene->CreateObject("SignBroken", base->GetGameObject());
    Step();
    // The test never hides switchTo itself; the piece has to do that by its first step.
    EXPECT_FALSE(sign->switchTo->ActiveSelf());
    sign->DropPart(glm::vec3(0.f), false);
    // A switcher is swapped instead of thrown: the replacement appears, the piece is deactivated
    // and its body stays kinematic.
    EXPECT_TRUE(sign->switchTo->ActiveSelf());
    EXPECT_TRUE(Gone(sign));
    EXPECT_TRUE(sign->PartBody()->IsKinematic());
}

TEST_F(BaseDropsTest, ABlastFlingsPiecesAwayFromIt) {
    auto* crate = Piece<FakeDropEnemyBase>("Crate", {1.f, 0.5f, 0.f});
    Step();
    // The blast is one unit to the left at the same height, so the crate has to gain speed along
    // +x.
    crate->DropPartBlowBase({0.f, 0.5f, 0.f});
    EXPECT_TRUE(crate->Droped());
    Step();
    EXPECT_GT(crate->PartBody()->Velocity().x, 0.5f);
}

TEST_F(BaseDropsTest, GasCansSetEachOtherOffAndWreckWhatIsNear) {
    ShootCarPartListener* wallHp = nullptr;
    // CanB is 1.5 from CanA and gets set off by it. CanC is 4.2 from CanA and 2.7 from CanB, out
    // of reach of both, so the chain ends after two blasts.
    auto* first = Piece<FakeDropEnemyBaseGasCan>("CanA", {0.f, 0.5f, 0.f});
    auto* second = Piece<FakeDropEnemyBaseGasCan>("CanB", {1.5f, 0.5f, 0.f});
    auto* far = Piece<FakeDropEnemyBaseGasCan>("CanC", {4.2f, 0.5f, 0.f});
    auto* wall = Piece<FakeDropEnemyBase>("Wall", {0.5f, 0.5f, 1.f}, &wallHp);
    // The boss stands between the first two cans, about 0.85 from each on the ground, so both
    // blasts reach him. The gunner is 1 from CanA but 2.5 from CanB.
    CarDriver* boss = Character(AnimationType::BigBoss, 120.f, {0.75f, 0.f, 0.4f});
    CarDriver* gunner = Character(AnimationType::Gunner, 40.f, {-1.f, 0.f, 0.f});
    CarDriver* dead = Character(AnimationType::Gunner, 0.f, {-0.4f, 0.f, -0.6f});
    Step();

    first->DropPart(glm::vec3(0.f), false);
    first->DropPart(glm::vec3(0.f), false);  // once only
    int firstAt = -1, secondAt = -1;
    for (int f = 1; f <= 120; ++f) {
        Step();
        // The boss's health is read in the very frame the first can vanishes, before the second
        // blast can change it. Each blast takes half of his full 120, so 60 is left; one hit per
        // collider would have left 0.
        if (firstAt < 0 && Gone(first)) {
            firstAt = f;
            EXPECT_FLOAT_EQ(boss->CurrentDriverConfig.currentHealth, 60.f);  // half its full health
        }
        if (secondAt < 0 && Gone(second)) secondAt = f;
    }
    ASSERT_GT(firstAt, 0);
    ASSERT_GT(secondAt, 0);
    // Frames are turned into seconds at 60 per second, with a tolerance of one and a half frames.
    // The second fuse is timed from the first blast, not from the shot.
    EXPECT_NEAR(firstAt / 60.f, FakeDropEnemyBaseGasCan::BlowDelay, 1.5f / 60.f);
    EXPECT_NEAR((secondAt - firstAt) / 60.f, FakeDropEnemyBaseGasCan::BlowDelay, 1.5f / 60.f);
    EXPECT_FALSE(far->Blowed());
    EXPECT_FALSE(Gone(far));

    // The second blast takes the boss's other half; every blast asks the base to count its crew.
    EXPECT_FLOAT_EQ(boss->CurrentDriverConfig.currentHealth, 0.f);
    EXPECT_TRUE(boss->IsDroped());
    EXPECT_TRUE(gunner->IsDead());
    EXPECT_TRUE(gunner->IsDroped());
    EXPECT_FALSE(dead->IsDroped());  // the dead are not thrown again
    EXPECT_TRUE(wall->Droped());
    EXPECT_LE(wallHp->CurrentHp, 0.f);
    // One check per blast; the repeated DropPart on the first can must not add a third.
    EXPECT_EQ(base->checks, 2);
    // The shot can started the chain; the second was set off by it. The gunner died in the
    // first blast, the boss in the second.
    EXPECT_FALSE(first->Chained());
    EXPECT_TRUE(second->Chained());
    // The cans are deactivated, not destroyed, so their counters can still be read. The character
    // who was dead from the start counts for neither.
    EXPECT_EQ(first->BlastKills(), 1);
    EXPECT_EQ(second->BlastKills(), 1);
}

TEST_F(BaseDropsTest, ABaseCashBoxPaysOnceWhetherShotOrBlown) {
    Player();
    // Has to come before any payout, because the coins are read from the current level's config.
    Levels()->PrepareLevelConfig(LevelFlow{LevelType::Level, {{CarType::EnemyBase, 1}}});
    auto coins = [this] { return levels->CurrentLevelConfig()->addCoins; };
    // Gives the box a closed model and a separate root with one loose plank. The plank stays
    // kinematic until the box bursts, so its body shows whether the pieces were released.
    auto makeBox = [this](const std::string& name, glm::vec3 pos) {
        auto* box = Piece<FakeDropEnemyBaseCollectorBox>(name, pos);
        box->defaultBox = box->GetGameObject()->CreateChild("Closed");
        box->bodiesRoot = box->GetGameObject()->CreateChild("Planks");
        GameObject* plank = box->bodiesRoot->CreateChild("Plank");
        plank->SetLayer(LayerMask::CarPartsDroped);
        plank->AddComponent<BoxCollider>();
        auto* body = plank->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        box->boxBodies = {body};
        return box;
    };
    auto* shot = makeBox("Shot", {0.f, 0.5f, 0.f});
    auto* blown = makeBox("Blown", {5.f, 0.5f, 0.f});
    Step();

    shot->DropPart(glm::vec3(0.f), false);
    // Each box pays 6, so the total goes from 6 after the shot to 12 after the blast.
    EXPECT_EQ(coins(), 6);
    EXPECT_TRUE(shot->PartCollider()->Enabled());  // the crate stays solid
    EXPECT_FALSE(shot->boxBodies[0]->IsKinematic());
    // The freed plank keeps its parent and is not moved out into the scene.
    EXPECT_EQ(shot->boxBodies[0]->GetTransform().Parent(), &shot->bodiesRoot->GetTransform());

    blown->DropPartBlowBase({4.f, 0.5f, 0.f});
    EXPECT_EQ(coins(), 12);
    // Unlike a shot box, a blown one loses its collider.
    EXPECT_FALSE(blown->PartCollider()->Enabled());
    blown->DropPart(glm::vec3(0.f), false);  // shot after the blast burst it: nothing more
    // Each box now gets the other kind of hit, so both orders, shot then blast and blast then
    // shot, are covered and the total has to stay at 12.
    shot->DropPartBlowBase(glm::vec3(0.f));
    EXPECT_EQ(coins(), 12);
}

}  // namespace
}  // namespace lf

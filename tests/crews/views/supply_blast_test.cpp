/*
 * Checks what the two supply drops on an enemy car do when shot: a gas can blows up after a short
 * fuse and hurts the car, and a cash box bursts and pays coins into the level. AddCan and AddBox
 * build the drops by hand and must run before OnCarCreated, which decides what is shown. Shoot
 * then plays the part of an accepted hit, and stepping time lets the fuse or the coin flight run
 * out. CleanCarView has to put detached pieces back under their parents.
 */
#include <string>

#include "ViewFixture.h"
#include "core/LevelFlow.h"
#include "platform/physics/Rigidbody.h"
#include "road/FakeDropCollectorBox.h"
#include "road/FakeDropGasCan.h"
#include "weapons/ParticlesPoolObject.h"

namespace lf {
namespace {

class SupplyBlastTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Tables();
        PlayerManager::SetPlayerLevel(3);  // supply drops show from level 2
        // The coins are paid into the current level config, which LevelCoins reads through its
        // pointer, so a level must be prepared first.
        Levels()->PrepareLevelConfig(LevelFlow{LevelType::Level, {{CarType::CarOne, 1}}});
        added = FakeDropCollectorBox::OnAddedCoins.Subscribe([this] { ++addedEvents; });
    }

    // A forced gas can with its blast effect, entered as a part of the view.
    FakeDropGasCan* AddCan(CarViewBase* v, float damageHp) {
        GameObject* go = v->partsRoot->GetGameObject()->CreateChild("GasCan");
        go->SetLayer(1);
        go->AddComponent<BoxCollider>();
        // Kinematic keeps physics from moving the can off the car before it is dropped.
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* can = go->AddComponent<FakeDropGasCan>();
        can->_dropType = DropType::CentrePart;
        can->damageHp = damageHp;
        can->blowFxRoot = go->CreateChild("Blast");
        can->blowFxRoot->AddComponent<ParticlesPoolObject>()->lifeTime = 1.f;
        auto* listener = go->AddComponent<ShootGasCanListener>();
        // Shoot finds a drop through currentParts, while the show decision works from
        // _supDropConfigs, so a drop has to be entered in both.
        v->currentParts.push_back({listener, can});
        // The leading true marks the drop as forced, which shows it without a lucky roll.
        v->_supDropConfigs.push_back({true, SupDropType::GasCan, can});
        return can;
    }
    // A forced cash box: a closed look, two planks and a note that fly, a coin point.
    FakeDropCollectorBox* AddBox(CarViewBase* v) {
        GameObject* go = v->partsRoot->GetGameObject()->CreateChild("CashBox");
        go->SetLayer(1);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* box = go->AddComponent<FakeDropCollectorBox>();
        box->_dropType = DropType::CentrePart;
        box->defaultBox = go->CreateChild("Closed");
        box->bodiesRoot = go->CreateChild("Planks");
        box->cashRoot = go->CreateChild("Notes");
        box->cashFxRoot = go->CreateChild("CoinPoint");
        auto body = [](GameObject* parent, const char* name) {
            GameObject* piece = parent->CreateChild(name);
            piece->SetLayer(3);
            piece->AddComponent<BoxCollider>();
            auto* b = piece->AddComponent<Rigidbody>();
            b->SetKinematic(true);
            return b;
        };
        box->boxBodies = {body(box->bodiesRoot, "Lid"), body(box->bodiesRoot, "Base")};
        box->cashBodies = {body(box->cashRoot, "Note")};
        auto* listener = go->AddComponent<ShootMoneyBoxListener>();
        v->currentParts.push_back({listener, box});
        v->_supDropConfigs.push_back({true, SupDropType::MoneyBox, box});
        return box;
    }
    // What the enemy car does with an accepted hit on a supply drop.
    static void Shoot(CarViewBase* v, FakeDrop* drop) {
        for (CarParts& p : v->currentParts) {
            if (p.drop != drop) continue;
            // Supply drops have 1 health, so a single hit of 10 is enough to reach the drop branch
            // below.
            p.partShootListener->OnShotHitted(10.f);
            // Droped keeps a second hit from dropping the same part again.
            if (p.partShootListener->CurrentHp <= 0.f && !drop->Droped()) {
                drop->DropPart(v->GetTransform().Position(), false);
                p.partShootListener->IsPartDroped = true;
            }
        }
    }
    int LevelCoins() const { return levels->CurrentLevelConfig()->addCoins; }

    Subscription added;
    int addedEvents = 0;
};

TEST_F(SupplyBlastTest, AGasCanGoesOffAfterItsFuseAndTakesItsShareOfTheCar) {
    // The damage is the share times the full health, held between 1 and what is left. With 200
    // health, 0.3 gives 60, but after 180 damage only 20 remain. A share of 0.001 gives 0.2 and is
    // raised to 1.
    const struct {
        float damageHp;
        float damageFirst;
        float expected;
    } cases[] = {
        {1.f, 0.f, 200.f},    // the default: all the car has
        {0.3f, 0.f, 60.f},    // a share of the full health
        {0.3f, 180.f, 20.f},  // never more than is left
        {0.001f, 0.f, 1.f},   // and at least one
    };
    for (const auto& c : cases) {
        auto* v = MakeView<CarViewEnemy>(0);
        FakeDropGasCan* can = AddCan(v, c.damageHp);
        v->OnCarCreated(Health(CarType::CarOne, 200));
        Step();
        ASSERT_TRUE(Shown(can));
        EXPECT_FALSE(can->blowFxRoot->ActiveSelf());
        v->DamageCar(c.damageFirst);
        const float before = v->CurrentCarHP();
        Shoot(v, can);
        EXPECT_TRUE(can->blowFxRoot->ActiveSelf());  // the blast starts with the fuse
        // The car is unhurt at 0.1 seconds and hurt at 0.2, so the fuse must end between these two
        // steps.
        StepFor(0.1f);
        EXPECT_FLOAT_EQ(v->CurrentCarHP(), before) << c.damageHp;
        StepFor(0.1f);
        EXPECT_FLOAT_EQ(before - v->CurrentCarHP(), c.expected) << c.damageHp;
        EXPECT_FALSE(Shown(can));
        // The blast stays where the can was while the can is gone.
        EXPECT_TRUE(can->blowFxRoot->ActiveInHierarchy());
        // The blast was detached so that it could outlive the hidden can. Cleaning returns it, or
        // the can would lose its effect the next time the view is used.
        v->CleanCarView();
        EXPECT_EQ(can->blowFxRoot->Parent(), can->GetGameObject());
    }
}

TEST_F(SupplyBlastTest, AGasCanOnAWreckDoesNothing) {
    auto* v = MakeView<CarViewEnemy>(0);
    FakeDropGasCan* can = AddCan(v, 1.f);
    v->OnCarCreated(Health(CarType::CarOne, 200));
    Step();
    v->DestroyCar();
    Shoot(v, can);
    // Longer than the fuse, so a can that had been lit would have gone off by now.
    StepFor(0.3f);
    EXPECT_FALSE(can->IsBlowing());
    EXPECT_FALSE(can->Blown());
    EXPECT_TRUE(Shown(can));
    EXPECT_FLOAT_EQ(v->CurrentCarHP(), 200.f);

    // Wrecked while the fuse burns: the can goes, the wreck takes nothing more.
    auto* w = MakeView<CarViewEnemy>(0);
    FakeDropGasCan* late = AddCan(w, 1.f);
    w->OnCarCreated(Health(CarType::CarOne, 200));
    Step();
    Shoot(w, late);
    // No time passes between the shot and the wreck, so the fuse is certainly still burning.
    w->DestroyCar();
    StepFor(0.3f);
    EXPECT_FALSE(late->Blown());
    EXPECT_FALSE(Shown(late));
    EXPECT_FLOAT_EQ(w->CurrentCarHP(), 200.f);
}

TEST_F(SupplyBlastTest, ACashBoxPaysOnceWhenItsCoinsArrive) {
    AddFloatingTexts(*scene);  // coins fly for a second before they count
    auto* v = MakeView<CarViewEnemy>(0);
    FakeDropCollectorBox* box = AddBox(v);
    // Differs from the default of 6, so the payout shows that the field is read.
    box->ADD_COINS = 7;
    v->OnCarCreated(Health(CarType::CollectorOne));
    Step();
    EXPECT_TRUE(box->defaultBox->ActiveSelf());
    EXPECT_FALSE(box->bodiesRoot->ActiveSelf());
    EXPECT_FALSE(box->cashRoot->ActiveSelf());

    Shoot(v, box);
    EXPECT_FALSE(box->defaultBox->ActiveSelf());
    EXPECT_TRUE(box->bodiesRoot->ActiveSelf());
    EXPECT_TRUE(box->cashRoot->ActiveSelf());
    EXPECT_FALSE(box->PartCollider()->Enabled());
    EXPECT_EQ(sounds->Count("KZcash"), 1);
    // Half a second is less than the flight, so nothing is paid yet. The next step brings the
    // total to 1.1 seconds, past the landing.
    StepFor(0.5f);
    EXPECT_EQ(LevelCoins(), 0);
    StepFor(0.6f);
    EXPECT_EQ(LevelCoins(), 7);
    EXPECT_EQ(addedEvents, 1);
    for (Rigidbody* b : box->boxBodies) {
        EXPECT_FALSE(b->IsKinematic());
        EXPECT_EQ(b->GetTransform().Parent(), nullptr);  // the tables detach at once
    }

    box->DropPart(glm::vec3(0.f), false);  // burst already
    // Longer than a coin flight, so a second payment would have arrived by the check.
    StepFor(1.5f);
    EXPECT_EQ(LevelCoins(), 7);
    EXPECT_EQ(addedEvents, 1);

    // The planks and the note flew off without a parent, and cleaning must collect each one under
    // its own root again.
    v->CleanCarView();
    for (Rigidbody* b : box->boxBodies)
        EXPECT_EQ(b->GetTransform().Parent(), &box->bodiesRoot->GetTransform());
    EXPECT_EQ(box->cashBodies[0]->GetTransform().Parent(), &box->cashRoot->GetTransform());
}

TEST_F(SupplyBlastTest, ABlownUpCarsCashBoxOnlyShowsItsBurstLook) {
    auto* v = MakeView<CarViewEnemy>(0);
    FakeDropCollectorBox* box = AddBox(v);
    v->OnCarCreated(Health(CarType::CarOne));
    Step();
    // With true for a blown-up car, the box swaps its look but doesn't count as dropped. The
    // planks stay kinematic and no coins are paid.
    box->DropPart(glm::vec3(0.f), true);
    EXPECT_FALSE(box->defaultBox->ActiveSelf());
    EXPECT_TRUE(box->bodiesRoot->ActiveSelf());
    EXPECT_FALSE(box->Droped());
    for (Rigidbody* b : box->boxBodies) EXPECT_TRUE(b->IsKinematic());
    StepFor(1.5f);
    EXPECT_EQ(LevelCoins(), 0);
    EXPECT_EQ(addedEvents, 0);
}

TEST_F(SupplyBlastTest, WithoutCoinsToFlyTheCoinsCountAtOnce) {
    auto* v = MakeView<CarViewEnemy>(0);
    FakeDropCollectorBox* box = AddBox(v);
    v->OnCarCreated(Health(CarType::CollectorOne));
    Step();
    Shoot(v, box);
    // No floating texts were added in this test, so there is no flight to wait for and the coins
    // count without a step.
    EXPECT_EQ(LevelCoins(), 6);  // ADD_COINS by default
    EXPECT_EQ(addedEvents, 1);
}

}  // namespace
}  // namespace lf

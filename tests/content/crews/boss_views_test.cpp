/*
 * Builds bosses and ordinary enemy cars from their tuning records, checks that guns, pieces and
 * drops are wired to one another, and then acts on them: shows a muzzle flash, shoots pieces off,
 * lets the bot choose targets. View leads from a car type through its record to a CarViewEnemy in
 * the scene, and the tests walk that view's charSlots, carGuns, currentParts and _supDropConfigs.
 * The link to watch runs from a car part to its drop and from there to the turret, can or box it
 * stands for. Several checks need a Step first, because objects are switched on and off as the
 * scene runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/autoplay/AutoplayBot.h"
#include "content/core/GameTuning.h"
#include "content/crews/CrewTemplates.h"
#include "content/game/CarContent.h"
#include "content/game/MountContent.h"
#include "content/models/BossModels.h"
#include "crews/CarDriverBigBoss.h"
#include "crews/CarViewEnemy.h"
#include "crews/CharacterSocketGun.h"
#include "crews/CrewFixture.h"
#include "crews/EnemyCarGunTurret.h"
#include "crews/ShootCarPartListener.h"
#include "platform/input/Gestures.h"
#include "road/FakeDropCollectorBox.h"
#include "road/FakeDropEnemyGun.h"
#include "road/FakeDropGasCan.h"

namespace lf {
namespace {

class BossViewsTest : public CrewFixture {
protected:
    // The view the scene builds for a car type from its record.
    CarViewEnemy* View(CarType type) {
        // Null has two causes here: the type has no record, or the view built from it is not a
        // CarViewEnemy.
        const CarTuning* car = GameTuning::Get().Car(type);
        if (!car) return nullptr;
        GameObject* root = scene->CreateObject(EnumText(type));
        return dynamic_cast<CarViewEnemy*>(CarContent::EnemyView(*car, 0).Instantiate(root));
    }
};

TEST_F(BossViewsTest, EveryBossRidesItsOwnModelWithItsGunsWired) {
    // Collects the look names of all bosses; the size check after the loop fails if two of them
    // share one.
    std::set<std::string> looks;
    for (CarType type : AllBossKinds()) {
        CarViewEnemy* view = View(type);
        ASSERT_NE(view, nullptr) << EnumText(type);
        EXPECT_EQ(GameTuning::Get().Car(type)->model, type);
        EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(GameTuning::Get().Car(type)->scale));
        looks.insert(std::string(BossLookName(type)));

        // Counted over all seats, so that a model with no boss and one with two both fail.
        int bosses = 0;
        for (const CarCharSlot& s : view->charSlots) {
            if (s.type == AnimationType::BigBoss) {
                ++bosses;
                EXPECT_FALSE(s.rolled);
                EXPECT_NE(s.waitForPart, nullptr);  // shielded until its plate is shot off
            }
            // A seat without a socket is fine; where there is one, it has to be a mount with a gun
            // to show, at least one muzzle and a bullet to fire.
            if (s.socket) {
                auto* mount = dynamic_cast<CharacterSocketGun*>(s.socket);
                ASSERT_NE(mount, nullptr);
                EXPECT_NE(mount->fire.fakeGun, nullptr);
                EXPECT_FALSE(mount->fire.muzzles.shootPoses.empty());
                EXPECT_TRUE(mount->fire._bulletLink);
            }
        }
        EXPECT_EQ(bosses, 1) << EnumText(type);

        // Every turret stands on a piece of the view that silences it when shot off.
        for (EnemyCarGunBase* g : view->carGuns) {
            auto* turret = dynamic_cast<EnemyCarGunTurret*>(g);
            ASSERT_NE(turret, nullptr);
            EXPECT_FALSE(turret->fire.muzzles.shootPoses.empty());
            // Counted rather than just found: 0 would mean that nothing silences the turret, 2
            // that two pieces claim the same one.
            int pieces = 0;
            for (const CarParts& p : view->currentParts)
                if (auto* d = dynamic_cast<FakeDropEnemyGun*>(p.drop); d && d->gun == turret) ++pieces;
            EXPECT_EQ(pieces, 1);
        }
        // A boss drops either gas cans or cash boxes, so every type other than GasCan is expected
        // to be a collector box.
        for (const SupDropConfig& c : view->_supDropConfigs) {
            if (c.type == SupDropType::GasCan) {
                auto* can = dynamic_cast<FakeDropGasCan*>(c.drop);
                ASSERT_NE(can, nullptr);
                EXPECT_FLOAT_EQ(can->damageHp, MountContent::BossGasCanDamage);  // a dent, not a kill
                EXPECT_NE(can->blowFxRoot, nullptr);
            } else {
                EXPECT_NE(dynamic_cast<FakeDropCollectorBox*>(c.drop), nullptr);
            }
        }
    }
    EXPECT_EQ(looks.size(), AllBossKinds().size());
    // The turret checks above run once per gun and would pass unseen if no boss had any. Counting
    // over fresh views makes sure that at least one did.
    int turrets = 0;
    for (CarType type : AllBossKinds()) turrets += static_cast<int>(View(type)->carGuns.size());
    EXPECT_GT(turrets, 0);
}

TEST_F(BossViewsTest, TheCollectorsCashIsCertainAndOrdinaryCarsBlowUpWhole) {
    CarViewEnemy* collector = View(CarType::CollectorOne);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(collector->_supDropConfigs.empty());
    for (const SupDropConfig& c : collector->_supDropConfigs) {
        EXPECT_EQ(c.type, SupDropType::MoneyBox);
        EXPECT_TRUE(c.forcedDrop);
        // The box needs both sets of bodies: the pieces of the box itself and the cash inside.
        auto* box = dynamic_cast<FakeDropCollectorBox*>(c.drop);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->boxBodies.empty());
        EXPECT_FALSE(box->cashBodies.empty());
    }
    CarViewEnemy* car = View(CarType::CarOne);
    for (const SupDropConfig& c : car->_supDropConfigs) {
        EXPECT_FALSE(c.forcedDrop);
        // Cans are told apart by their class here, and other drops are passed over. An ordinary
        // car's can carries a damage of 1, where a boss's carries MountContent::BossGasCanDamage.
        if (auto* can = dynamic_cast<FakeDropGasCan*>(c.drop)) {
            EXPECT_FLOAT_EQ(can->damageHp, 1.f);
        }
    }
}

TEST_F(BossViewsTest, AMuzzleFlashIsABlinkWhileItsMuzzleStaysShown) {
    CarViewEnemy* view = View(CarType::BossOne);
    ASSERT_FALSE(view->carGuns.empty());
    auto* turret = dynamic_cast<EnemyCarGunTurret*>(view->carGuns.front());
    ASSERT_NE(turret, nullptr);
    ASSERT_EQ(turret->fire.muzzles.shootPoses.size(), 2u);  // the crawler's twin gun
    // Next both lights a muzzle and moves on to the following one, so the calls in this test have
    // to be counted.
    Transform* muzzle = turret->fire.muzzles.Next();  // as a shot shows it
    ASSERT_NE(muzzle, nullptr);
    ASSERT_GT(muzzle->ChildCount(), 0u);
    // The flash is the muzzle's first child, an object of its own, which is why it can go dark
    // while the muzzle stays active.
    GameObject* flash = muzzle->GetChild(0)->GetGameObject();
    Step();
    EXPECT_TRUE(flash->ActiveInHierarchy());
    // A tenth of a second is enough for the flash to go out again.
    StepFor(0.1f);
    EXPECT_TRUE(muzzle->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(flash->ActiveSelf());
    // With two muzzles the first call above took one, this call takes the other, and the third
    // call comes back to the first.
    turret->fire.muzzles.Next();
    EXPECT_EQ(turret->fire.muzzles.Next(), muzzle);  // round to the same muzzle: lit anew
    Step();
    EXPECT_TRUE(flash->ActiveSelf());
}

// Pieces that break in place: shot, the broken look shows where the piece was and nothing flies;
// the look rides on the body, so it goes with the car case when the car is wrecked.
TEST_F(BossViewsTest, SwitcherPiecesBreakInPlace) {
    // Each car is paired with the object name of one piece that breaks in place, so renaming a
    // piece in the model means changing it here too.
    const struct {
        CarType car;
        const char* part;
    } cases[] = {{CarType::PoliceCarOne, "PartRoof_LightBar"}, {CarType::BossTutor, "PartCentre_Grille"}};
    for (const auto& c : cases) {
        CarViewEnemy* view = View(c.car);
        ASSERT_NE(view, nullptr) << EnumText(c.car);
        FakeDrop* drop = nullptr;
        for (const CarParts& p : view->currentParts)
            if (p.drop && p.drop->GetGameObject()->Name() == c.part) drop = p.drop;
        ASSERT_NE(drop, nullptr) << c.part;
        ASSERT_TRUE(drop->isSwitcher) << c.part;
        ASSERT_NE(drop->switchTo, nullptr) << c.part;
        EXPECT_TRUE(drop->switchTo->GetTransform().IsChildOf(&view->carCaseRoot->GetTransform())) << c.part;
        // Lets the view start up; an unbroken piece must keep its broken look hidden.
        Step();
        EXPECT_FALSE(drop->switchTo->ActiveSelf()) << c.part;
        // Read before the drop, to compare with the place where the broken look appears
        // afterwards.
        const glm::vec3 where = drop->GetTransform().Position();
        drop->DropPart(view->GetTransform().Position(), false);
        EXPECT_TRUE(drop->Droped()) << c.part;
        EXPECT_FALSE(drop->GetGameObject()->ActiveSelf()) << c.part;
        EXPECT_TRUE(drop->switchTo->ActiveInHierarchy()) << c.part;
        EXPECT_NEAR(glm::distance(drop->switchTo->GetTransform().Position(), where), 0.f, 1e-4f) << c.part;
        // The piece is switched off but still hangs under the view, whereas one that flies would
        // have left it.
        EXPECT_TRUE(drop->GetTransform().IsChildOf(&view->GetTransform())) << "it did not fly: " << c.part;
    }
}

// What the bot aims at on a boss's parts, as a player would: the cash first, then the gas can,
// then the turrets that shoot back; what is gone is passed over, and with nothing of these left
// it answers no.
TEST_F(BossViewsTest, TheBotGoesForTheCashThenTheGasCanThenTheTurrets) {
    CarViewEnemy* view = View(CarType::BossOne);
    ASSERT_NE(view, nullptr);
    // Every piece gets the same 10 HP, so a difference in health cannot be what decides the order
    // in which the bot picks.
    for (const CarParts& p : view->currentParts) p.partShootListener->SetListenerHP(10.f);
    Step();
    Gestures gestures;
    AutoplayBot bot(gestures, {});
    // Gathers the drops that pass the given test, in the order of currentParts. A part may have no
    // drop; dynamic_cast turns a null pointer into null, so such parts are left out.
    auto find = [&](auto is) {
        std::vector<FakeDrop*> found;
        for (const CarParts& p : view->currentParts)
            if (is(p.drop)) found.push_back(p.drop);
        return found;
    };
    const auto boxes = find([](FakeDrop* d) { return dynamic_cast<FakeDropCollectorBox*>(d) != nullptr; });
    const auto cans = find([](FakeDrop* d) { return dynamic_cast<FakeDropGasCan*>(d) != nullptr; });
    const auto turrets = find([](FakeDrop* d) { return dynamic_cast<FakeDropEnemyGun*>(d) != nullptr; });
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_FALSE(cans.empty());
    ASSERT_EQ(turrets.size(), 2u);
    // The piece aimed at now, among those given; null for another or none.
    auto aimed = [&](const std::vector<FakeDrop*>& among) -> FakeDrop* {
        // PickPriority answers with a point and not with a piece, so the piece is recognised by
        // standing within 0.0001 of that point. The null result therefore covers both a bot that
        // finds no target and one that aims at something outside the list.
        glm::vec3 at(0.f);
        if (!bot.PickPriority(*view, at)) return nullptr;
        for (FakeDrop* d : among)
            if (glm::distance(at, d->GetTransform().Position()) < 1e-4f) return d;
        return nullptr;
    };
    EXPECT_EQ(aimed(boxes), boxes[0]);
    boxes[0]->DropPart(view->GetTransform().Position(), false);
    // One pass for each can, hiding the one aimed at. With two cans the second pass must find the
    // other. A bot that stayed with a hidden can would be caught by the turret check after the
    // loop.
    for (size_t i = 0; i < cans.size(); ++i) {
        FakeDrop* can = aimed(cans);
        ASSERT_NE(can, nullptr) << "gas can " << i;
        can->GetGameObject()->SetActive(false);  // as after its blast
    }
    FakeDrop* turret = aimed(turrets);
    ASSERT_NE(turret, nullptr);
    turret->DropPart(view->GetTransform().Position(), false);
    FakeDrop* other = aimed(turrets);
    ASSERT_NE(other, nullptr);
    // The dropped turret must be passed over, so the second pick has to be the one still standing.
    EXPECT_NE(other, turret);
    other->DropPart(view->GetTransform().Position(), false);
    glm::vec3 at(0.f);
    // Box, cans and both turrets are gone now. The car may have other pieces left, but they are no
    // priority targets, so the answer is no.
    EXPECT_FALSE(bot.PickPriority(*view, at));
}

TEST_F(BossViewsTest, TheBigBossCarriesItsGun) {
    // A bare object takes the place of a car seat, so the boss is checked without building a car.
    GameObject* slot = scene->CreateObject("Slot");
    auto* boss = dynamic_cast<CarDriverBigBoss*>(CharacterTemplate(AnimationType::BigBoss).Instantiate(slot));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->muzzles.shootPoses.size(), 4u);
    EXPECT_TRUE(boss->_bulletLink);
    // The muzzles hang under the boss, so they move and turn with it.
    for (Transform* m : boss->muzzles.shootPoses) EXPECT_TRUE(m->IsChildOf(&boss->GetTransform()));
}

}  // namespace
}  // namespace lf

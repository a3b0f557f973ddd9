/*
 * Builds every boss car, and the boss gun, into a fixture scene and checks the returned model
 * structs against the object tree they describe. The first test follows the links between a boss's
 * seats, mounts, turrets and detachable parts, handing each mount to a shared wiring check. The
 * second compares outer sizes with the enemy cars and between bosses, and the last looks only at
 * the gun's muzzles.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneFixture.h"
#include "UniqueNames.h"
#include "content/game/MeshBox.h"
#include "content/models/BossModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace lf {
namespace {

glm::vec3 SizeOf(GameObject* root) {
    glm::vec3 center, size;
    EXPECT_TRUE(MeshBox::Local(root, center, size));
    return size;
}

// ASSERT inside this helper leaves only the helper: the failure is recorded, but the caller
// carries on with its next mount. The null checks come first because the lines below dereference
// Aim and Swivel.
void ExpectMountWired(const GunMountModel& m) {
    ASSERT_NE(m.Piece, nullptr);
    ASSERT_NE(m.Swivel, nullptr);
    ASSERT_NE(m.Aim, nullptr);
    // The aim pivot is pointed at the target and the swivel follows it: siblings at one place,
    // resting alike, or the gun would swing off its aim.
    EXPECT_EQ(m.Aim->Parent(), m.Swivel->Parent());
    EXPECT_EQ(m.Aim->LocalPosition(), m.Swivel->LocalPosition());
    EXPECT_EQ(m.Aim->LocalRotation(), m.Swivel->LocalRotation());
    ASSERT_EQ(static_cast<int>(m.Muzzles.size()), GunMountMuzzleCount(m.Style));
    for (Transform* mz : m.Muzzles) {
        EXPECT_TRUE(mz->IsChildOf(m.Swivel));
        EXPECT_FALSE(mz->GetGameObject()->ActiveSelf()) << "muzzles start hidden";
    }
}

class BossModelsTest : public SceneFixture {};

TEST_F(BossModelsTest, EveryBossCarriesItsCrewMountsAndDrops) {
    for (CarType kind : AllBossKinds()) {
        SCOPED_TRACE(std::string(BossLookName(kind)));
        GameObject* root = scene->CreateObject("Boss");
        const BossModel m = BuildBossModel(kind, root);
        const CarModel& c = m.Car;
        EXPECT_EQ(c.Kind, kind);
        ASSERT_NE(m.Platform, nullptr);
        const CharSlotModel* boss = c.FindSlot(AnimationType::BigBoss);
        ASSERT_NE(boss, nullptr);
        // The boss stands on the platform, behind a part that must be shot off first.
        EXPECT_NEAR(boss->Slot->Position().y, m.Platform->Position().y, 0.01f);
        ASSERT_NE(boss->WaitForPart, nullptr);
        EXPECT_NE(c.FindPart(boss->WaitForPart->Name()), nullptr);
        ASSERT_NE(c.FindSlot(AnimationType::CarDriver), nullptr);
        // Either kind of gun is enough: no manned mount and one turret gives 0 + 1, which passes.
        EXPECT_GE(m.GunnerMounts.size() + m.Turrets.size(), 1u);
        for (const GunMountModel& g : m.GunnerMounts) {
            ExpectMountWired(g);
            int operators = 0;
            // A mount and its gunner are linked by pointer: the slot's Socket must be this very
            // swivel, so a missing gunner gives 0 and a shared mount 2.
            for (const CharSlotModel& s : c.CharSlots) operators += s.Socket == g.Swivel ? 1 : 0;
            EXPECT_EQ(operators, 1) << "a gunner's mount needs exactly one gunner";
        }
        for (const GunMountModel& t : m.Turrets) {
            ExpectMountWired(t);
            EXPECT_NE(c.FindPart(t.Piece->Name()), nullptr) << "a turret comes off as a part";
        }
        EXPECT_GE(c.CountParts(DropType::LeftPart), 2);
        EXPECT_GE(c.CountParts(DropType::RightPart), 2);
        EXPECT_FALSE(c.SupplyMounts.empty());
        EXPECT_GE(c.Wheels.size(), 4u);
        // Its own colours: the enemy repaint looks for the bot paint and must miss a boss.
        ASSERT_FALSE(c.PaintRenderers.empty());
        for (MeshRenderer* r : c.PaintRenderers) {
            EXPECT_EQ(r->Materials()[0]->Name(), BossPaintMaterialName);
            for (const auto& mat : r->Materials()) EXPECT_NE(mat->Name(), BotPaintMaterialName);
        }
        ExpectUniqueNames(root);
    }
}

// A boss reads as one at a glance: longer and taller than any ordinary enemy car, and no two
// bosses alike.
TEST_F(BossModelsTest, BossesOutgrowEveryEnemyCarAndDifferFromEachOther) {
    glm::vec3 biggest(0.f);
    for (CarType kind : AllCarModelKinds()) {
        if (kind == CarType::Player) continue;
        GameObject* root = scene->CreateObject("Car");
        BuildCarModel(kind, root, DefaultCarPaint(kind));
        // The maximum is taken per axis, so the limits can come from different cars: sizes (2, 2,
        // 6) and (2, 3, 4) give (2, 3, 6), and a boss must beat both the 3 and the 6.
        biggest = glm::max(biggest, SizeOf(root));
    }
    std::vector<glm::vec3> seen;
    for (CarType kind : AllBossKinds()) {
        SCOPED_TRACE(std::string(BossLookName(kind)));
        GameObject* root = scene->CreateObject("Boss");
        BuildBossModel(kind, root);
        const glm::vec3 size = SizeOf(root);
        EXPECT_GT(size.z, biggest.z);
        EXPECT_GT(size.y, biggest.y);
        // Compared before this size is stored, or a boss would be measured against itself and fail
        // at distance 0.
        for (const glm::vec3& other : seen) EXPECT_GT(glm::length(other - size), 0.1f);
        seen.push_back(size);
        EXPECT_NE(BossHomeLocation(kind), LocationType::None);
    }
}

TEST_F(BossModelsTest, BossGunHasFourMuzzlesFiringForward) {
    GameObject* hand = scene->CreateObject("Hand");
    const BossGunModel g = BuildBossGun(hand);
    ASSERT_NE(g.Root, nullptr);
    ASSERT_EQ(g.Muzzles.size(), 4u);
    // Equal names collapse in the set, so four muzzles with one repeated name would leave 3.
    std::set<std::string> names;
    for (Transform* mz : g.Muzzles) {
        EXPECT_TRUE(mz->IsChildOf(&g.Root->GetTransform()));
        EXPECT_GT(mz->LocalPosition().z, 0.8f);
        EXPECT_FALSE(mz->GetGameObject()->ActiveSelf());
        names.insert(mz->GetGameObject()->Name());
    }
    EXPECT_EQ(names.size(), 4u);
}

}  // namespace
}  // namespace lf

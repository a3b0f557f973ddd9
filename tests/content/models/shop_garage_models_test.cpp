/*
 * Builds the decor shop of each location and the garage, then checks the layout their models
 * report. For the shops that means where the keepers stand, how far the stop volume reaches and
 * which building mesh is used. For the garage it is the link between stand and car, and the
 * camera's view of them. Positions are mostly local to the model's root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "SceneFixture.h"
#include "UniqueNames.h"
#include "content/models/DecorShopModels.h"
#include "content/models/GarageModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace lf {
namespace {

class DecorShopModelsTest : public SceneFixture {};

TEST_F(DecorShopModelsTest, EveryLocationsShopHasItsKeepersAndItsStop) {
    std::set<std::string> looks;
    for (RoadTheme theme : {RoadTheme::DesertCanyon, RoadTheme::Wasteland, RoadTheme::CityHighway,
                            RoadTheme::SnowyPass, RoadTheme::Forest}) {
        SCOPED_TRACE(static_cast<int>(theme));
        GameObject* root = scene->CreateObject("Shop");
        const DecorShopModel m = BuildDecorShopModel(theme, root);
        EXPECT_EQ(m.Theme, theme);
        // A set, so several keepers of one kind are fine, but both kinds must appear and no third
        // may.
        std::set<AnimationType> kinds;
        for (const ShopKeeperSlotModel& k : m.Keepers) {
            ASSERT_NE(k.Slot, nullptr);
            EXPECT_TRUE(k.Slot->IsChildOf(&root->GetTransform()));
            // Out in front of the open bay, within the shop's width, on the ground.
            EXPECT_GT(k.Slot->LocalPosition().x, 0.f);
            EXPECT_LT(k.Slot->LocalPosition().x, 2.f);
            EXPECT_LT(std::abs(k.Slot->LocalPosition().z), 4.5f);
            EXPECT_NEAR(k.Slot->LocalPosition().y, 0.06f, 0.05f);
            kinds.insert(k.Kind);
        }
        EXPECT_EQ(kinds, (std::set<AnimationType>{AnimationType::Shopkeeper, AnimationType::DecorShopper}));
        // The stop reaches across the road in front of the shop.
        ASSERT_NE(m.StopVolume, nullptr);
        EXPECT_EQ(m.StopVolume->GetTransform().LocalPosition(), m.StopCenter);
        // The volume has to run from x = 0 or less to x = 20 or more: a centre at 10 with a size
        // of 20 just fits.
        EXPECT_LE(m.StopCenter.x - m.StopSize.x * 0.5f, 0.f);
        EXPECT_GE(m.StopCenter.x + m.StopSize.x * 0.5f, 20.f);
        // Holds when the volume's z range includes 0, the shop's own middle line.
        EXPECT_LE(std::abs(m.StopCenter.z), m.StopSize.z * 0.5f);
        ASSERT_NE(m.Sign, nullptr);
        // Looks at the root's direct children only; a building nested deeper would not be found.
        GameObject* building = nullptr;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (root->Child(i)->Name() == "DecorShopBuilding") building = root->Child(i);
        ASSERT_NE(building, nullptr);
        // Shops are told apart by the name of their building's mesh, so two locations using one
        // mesh would leave fewer than five names in the set.
        looks.insert(building->GetComponent<MeshFilter>()->GetMesh()->Name());
        ExpectUniqueNames(root);
    }
    EXPECT_EQ(looks.size(), 5u) << "each location has a shop of its own";
}

class GarageModelsTest : public SceneFixture {};

TEST_F(GarageModelsTest, TheCarTurnsWithTheStand) {
    GameObject* root = scene->CreateObject("Garage");
    const GarageModel g = BuildGarageModel(root);
    ASSERT_NE(g.Stand, nullptr);
    ASSERT_NE(g.CarRoot, nullptr);
    EXPECT_TRUE(g.CarRoot->IsChildOf(g.Stand));
    EXPECT_GT(g.CarRoot->Position().y, 0.f) << "the car stands on the stand, not in it";
    // Must be read before the stand turns, as it is the direction to compare with.
    const glm::vec3 before = g.CarRoot->Forward();
    // Sets the angle instead of adding to it, so the check needs a stand that does not already
    // start near 90 degrees.
    g.Stand->SetLocalEulerAngles({0.f, 90.f, 0.f});
    // The dot product of two unit directions is 1 if the car stayed put and 0 after a quarter
    // turn.
    EXPECT_LT(glm::dot(before, g.CarRoot->Forward()), 0.1f);
    // The camera looks in from the open side at the stand.
    EXPECT_GT(g.CameraPosition.z, 0.f);
    EXPECT_GT(g.CameraPosition.y, g.CameraTarget.y);
    // Measures across the floor only: the target must lie within 1 unit of the garage's centre, at
    // whatever height.
    EXPECT_LT(glm::length(glm::vec2(g.CameraTarget.x, g.CameraTarget.z)), 1.f);
    ExpectUniqueNames(root);
}

}  // namespace
}  // namespace lf

/*
 * Checks the catalogue of decor part meshes and then the player cars that carry those parts. The
 * first fixture goes from a decor type to its pages of names and from a name to a shared mesh,
 * whose first vertex doubles as the place where effects attach. The second fixture builds each car
 * in the test scene and reads back the returned model: gun and driver anchors, breakable parts,
 * paint, and decor slots whose holders show one part at a time. Tests that swap parts do it on a
 * built car through ShowDecorPart, then measure the result.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneFixture.h"
#include "UniqueNames.h"
#include "content/game/MeshBox.h"
#include "content/models/DecorPartModels.h"
#include "content/models/PlayerCarModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {
namespace {

// Flattens the pages into one list in page order, so the default part comes first. The views own
// no characters: the strings behind the catalogue must outlive the returned vector.
std::vector<std::string_view> PartsOf(CarDecorType type) {
    std::vector<std::string_view> names;
    for (const auto& page : DecorPages(type)) names.insert(names.end(), page.begin(), page.end());
    return names;
}

class DecorPartsTest : public SceneFixture {};

TEST_F(DecorPartsTest, EachTypeHasPagesOfNamedMeshesAndItsDefaultOnTheFirstPage) {
    // Lives outside the loop on purpose: a part name must be unique across all types, not just
    // within its own.
    std::set<std::string_view> seen;
    for (CarDecorType type : DecorTypesInSlotOrder()) {
        SCOPED_TRACE(EnumText(type));
        const auto pages = DecorPages(type);
        // Fatal, because pages[0] is read below and would be out of range on an empty list.
        ASSERT_FALSE(pages.empty());
        for (const auto& page : pages) EXPECT_FALSE(page.empty()) << "a page index with no part";
        const std::string_view def = DefaultDecorPart(type);
        ASSERT_FALSE(def.empty());
        EXPECT_EQ(pages[0][0], def);
        const auto names = PartsOf(type);
        EXPECT_GE(names.size(), 5u);
        for (std::string_view name : names) {
            EXPECT_TRUE(seen.insert(name).second) << "part name used twice: " << name;
            auto mesh = DecorPartMesh(type, name);
            ASSERT_NE(mesh, nullptr) << name;
            // The store finds a part again by its mesh's name.
            EXPECT_EQ(mesh->Name(), name);
            EXPECT_GT(mesh->TriangleCount(), 0u);
            // Compares pointers, so a second request has to hand back the same mesh object and not
            // an equal copy.
            EXPECT_EQ(DecorPartMesh(type, name), mesh) << "built once, shared";
        }
    }
}

TEST_F(DecorPartsTest, UnknownOrMistypedNamesFindNoMesh) {
    LogCapture log;
    EXPECT_EQ(DecorPartMesh(CarDecorType::Wheels, "Wheels_Nope"), nullptr);
    // A real part asked for under the wrong type is no part of that type.
    EXPECT_EQ(DecorPartMesh(CarDecorType::Engine, DefaultDecorPart(CarDecorType::Wheels)), nullptr);
    // With type None the name alone must not be enough to find a mesh.
    EXPECT_EQ(DecorPartMesh(CarDecorType::None, "Wheels_Stock"), nullptr);
    // One message for each of the three failed lookups above. The capture is created before them
    // so that it sees them all.
    EXPECT_EQ(log.Count("no decor part mesh for "), 3);
}

// Slot anchors follow the part's first vertex: pipes must start at their outlet, engines at the
// top of the intake, or smoke and flames sit in the wrong place.
TEST_F(DecorPartsTest, FirstVertexMarksWhereEffectsAttach) {
    for (std::string_view name : PartsOf(CarDecorType::Pipes)) {
        auto mesh = DecorPartMesh(CarDecorType::Pipes, name);
        const glm::vec3 first = mesh->Positions()[0];
        // The outlet is the end with the lowest z. With Min.z at -0.50, a first vertex at -0.40
        // passes and one at -0.30 fails.
        EXPECT_NEAR(first.z, mesh->GetBounds().Min.z, 0.12f) << name << ": anchor not at the outlet end";
    }
    for (std::string_view name : PartsOf(CarDecorType::Engine)) {
        auto mesh = DecorPartMesh(CarDecorType::Engine, name);
        const glm::vec3 first = mesh->Positions()[0];
        EXPECT_NEAR(first.y, mesh->GetBounds().Max.y, 0.12f) << name << ": anchor not on top";
        EXPECT_GE(mesh->GetBounds().Min.y, -0.01f) << name << ": an engine stands on its base";
    }
}

class PlayerCarModelsTest : public SceneFixture {
protected:
    // Puts a new root in the scene on each call, so cars built in a loop share no root and the
    // earlier ones stay beside the later ones.
    PlayerCarModel Build(PlayerCarType type) {
        GameObject* root = scene->CreateObject(std::string(PlayerCarLookName(type)));
        return BuildPlayerCar(type, root, DefaultPlayerCarPaint(type));
    }
};

TEST_F(PlayerCarModelsTest, EveryCarCarriesTheRoadCarsAnchors) {
    for (PlayerCarType type : PlayerCarsInUnlockOrder()) {
        SCOPED_TRACE(std::string(PlayerCarLookName(type)));
        const PlayerCarModel m = Build(type);
        const CarModel& c = m.Car;
        EXPECT_EQ(m.Type, type);
        EXPECT_EQ(c.Kind, CarType::Player);
        // The asserts come before the pointers are used. A failed one ends the whole test, so the
        // remaining cars go unchecked in that run.
        ASSERT_NE(c.GunRoot, nullptr);
        ASSERT_NE(c.AimRoot, nullptr);
        ASSERT_NE(c.BulletStart, nullptr);
        EXPECT_EQ(c.GunRoot->GetGameObject()->Name(), "GunSocket");
        // Socket, aim root and bullet start form one chain, so turning the aim root carries the
        // point where bullets leave the gun.
        EXPECT_TRUE(c.AimRoot->IsChildOf(c.GunRoot));
        EXPECT_TRUE(c.BulletStart->IsChildOf(c.AimRoot));
        const CharSlotModel* driver = c.FindSlot(AnimationType::CarDriver);
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->Slot->GetGameObject()->Name(), "Slot_Driver");
        // The driver sits on the side the camera sees.
        EXPECT_GT(driver->Slot->LocalPosition().x, 0.f);
        ASSERT_NE(c.PushSparks, nullptr);
        // The sparks are built with the car but switched off; showing them is left to whoever uses
        // the model.
        EXPECT_FALSE(c.PushSparks->ActiveSelf());
        EXPECT_GE(c.CountParts(DropType::LeftPart), 2);
        EXPECT_GE(c.CountParts(DropType::RightPart), 2);
        EXPECT_GE(c.CountParts(DropType::CentrePart), 1);
        // Without this the loop below would pass on a car that has no painted renderer at all.
        ASSERT_FALSE(c.PaintRenderers.empty());
        for (MeshRenderer* r : c.PaintRenderers)
            EXPECT_EQ(r->Materials()[0]->Name(), PlayerPaintMaterialName);
        ExpectUniqueNames(c.Root);
    }
}

TEST_F(PlayerCarModelsTest, EveryCarHasFourDecorSlotsThatFitEveryPart) {
    for (PlayerCarType type : PlayerCarsInUnlockOrder()) {
        SCOPED_TRACE(std::string(PlayerCarLookName(type)));
        const PlayerCarModel m = Build(type);
        // The sizes must match before the loop, which uses one index for both the car's slots and
        // the slot order.
        ASSERT_EQ(m.Decor.size(), DecorTypesInSlotOrder().size());
        for (size_t i = 0; i < m.Decor.size(); ++i) {
            const DecorSlotModel& s = m.Decor[i];
            SCOPED_TRACE(EnumText(s.Type));
            EXPECT_EQ(s.Type, DecorTypesInSlotOrder()[i]);
            // Compares addresses: FindDecor must point into this model's own Decor list, so its
            // result is valid only as long as the model is.
            EXPECT_EQ(m.FindDecor(s.Type), &s);
            ASSERT_NE(s.Root, nullptr);
            EXPECT_EQ(s.Root->Name(), "Decor_" + EnumText(s.Type));
            ASSERT_FALSE(s.Holders.empty());
            // A slot may have fewer anchors than holders, or none, but not an anchor without a
            // holder.
            EXPECT_LE(s.Anchors.size(), s.Holders.size());
            for (MeshFilter* h : s.Holders) {
                ASSERT_NE(h, nullptr);
                EXPECT_TRUE(h->GetTransform().IsChildOf(&m.Car.Root->GetTransform()));
                EXPECT_EQ(h->GetMesh()->Name(), DefaultDecorPart(s.Type));
                // The material list must cover the part with the most submeshes, not just the
                // default on show. If one part has three submeshes and the others two, three
                // materials are needed.
                const auto* r = h->GetGameObject()->GetComponent<MeshRenderer>();
                ASSERT_NE(r, nullptr);
                // Any part of the type can be swapped into any holder of that type.
                for (std::string_view part : PartsOf(s.Type))
                    EXPECT_GE(r->Materials().size(), DecorPartMesh(s.Type, part)->SubMeshes().size()) << part;
            }
        }
        // Every road wheel shows the wheel part.
        EXPECT_GE(m.Decor[0].Holders.size(), m.Car.Wheels.size());
        EXPECT_GE(m.Car.Wheels.size(), 4u);
    }
}

TEST_F(PlayerCarModelsTest, AnchorsFollowTheInstalledPart) {
    const PlayerCarModel m = Build(PlayerCarType::Car_3);
    const DecorSlotModel* pipes = m.FindDecor(CarDecorType::Pipes);
    ASSERT_NE(pipes, nullptr);
    // Stricter than the general slot rule: here each pipe holder needs its own anchor, because the
    // loop below reads both lists with one index.
    ASSERT_EQ(pipes->Anchors.size(), pipes->Holders.size());
    for (std::string_view name : PartsOf(CarDecorType::Pipes)) {
        auto part = DecorPartMesh(CarDecorType::Pipes, name);
        // All parts go onto the same car one after another, so each swap must also overwrite the
        // anchor positions left by the one before.
        ShowDecorPart(*pipes, part);
        for (size_t i = 0; i < pipes->Holders.size(); ++i) {
            EXPECT_EQ(pipes->Holders[i]->GetMesh(), part.get());
            EXPECT_TRUE(pipes->Anchors[i]->IsChildOf(&pipes->Holders[i]->GetTransform()));
            // No tolerance here: the anchor takes the first vertex unchanged, in the holder's
            // local space.
            EXPECT_EQ(pipes->Anchors[i]->LocalPosition(), part->Positions()[0]) << name;
        }
    }
}

// Wheel parts are made to one size and scaled per axle: whatever is installed, every wheel
// stands on the road.
TEST_F(PlayerCarModelsTest, EveryWheelPartStandsOnTheGround) {
    for (PlayerCarType type : PlayerCarsInUnlockOrder()) {
        SCOPED_TRACE(std::string(PlayerCarLookName(type)));
        const PlayerCarModel m = Build(type);
        const DecorSlotModel* wheels = m.FindDecor(CarDecorType::Wheels);
        for (std::string_view name : PartsOf(CarDecorType::Wheels)) {
            ShowDecorPart(*wheels, DecorPartMesh(CarDecorType::Wheels, name));
            for (GameObject* w : m.Car.Wheels) {
                // Both are filled by MeshBox::Local and hold nothing usable until it succeeds,
                // hence the assert.
                glm::vec3 center, size;
                ASSERT_TRUE(MeshBox::Local(w, center, size));
                // Wheel height plus box centre minus half the box height. A wheel at 0.35 with a
                // centred box 0.70 high gives 0.35 + 0 - 0.35 = 0. The parent's height is not
                // added, so the wheel's parent is taken to sit at ground level.
                const float bottom = w->GetTransform().LocalPosition().y + center.y - size.y * 0.5f;
                EXPECT_NEAR(bottom, 0.f, 0.04f) << name << " on " << w->Name();
            }
        }
    }
}

// Nine cars in the catalogue must be nine shapes: a car type that falls through to another's
// builder shows up as two identical boxes.
TEST_F(PlayerCarModelsTest, NoTwoCarsShareAShape) {
    // Filled in unlock order, so index i here also finds the name of the earlier car for the
    // failure message.
    std::vector<glm::vec3> sizes;
    for (PlayerCarType type : PlayerCarsInUnlockOrder()) {
        const PlayerCarModel m = Build(type);
        glm::vec3 center, size;
        ASSERT_TRUE(MeshBox::Local(m.Car.Root, center, size));
        // Compares only box sizes, not positions. Sizes that differ by 0.03 along one axis alone
        // count as the same shape, since the difference must be longer than 0.05.
        for (size_t i = 0; i < sizes.size(); ++i)
            EXPECT_GT(glm::length(sizes[i] - size), 0.05f) << PlayerCarLookName(type) << " looks like "
                                                           << PlayerCarLookName(PlayerCarsInUnlockOrder()[i]);
        // Added after the comparison; earlier, the car would be compared with itself and fail at
        // distance 0.
        sizes.push_back(size);
    }
    EXPECT_TRUE(PlayerCarLookName(PlayerCarType::None).empty());
}

}  // namespace
}  // namespace lf

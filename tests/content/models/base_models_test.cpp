/*
 * Builds the base templates of each family and checks the returned BaseModel against the rules a
 * base must keep. The first test covers the contents of a single model, the second the trigger
 * volumes before and behind it, and the third how templates differ from one another and what
 * happens to indexes past the end. The tests share one Build helper and read the model's lists and
 * the transforms of its objects, without running any frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "SceneFixture.h"
#include "UniqueNames.h"
#include "content/models/BaseModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace lf {
namespace {

class BaseModelsTest : public SceneFixture {
protected:
    // Each call adds a new "Base" object to the fixture's scene and leaves earlier ones in place,
    // so models from several calls can exist side by side.
    BaseModel Build(LocationType family, int variant) {
        return BuildBaseModel(family, variant, scene->CreateObject("Base"));
    }
};

// Compares pointers, so a different object with the same name does not count.
bool Contains(const std::vector<GameObject*>& list, const GameObject* g) {
    return std::find(list.begin(), list.end(), g) != list.end();
}

TEST_F(BaseModelsTest, EveryTemplateCarriesCrewGunsDropsAndItsZone) {
    for (LocationType family : BaseFamilies()) {
        ASSERT_GE(BaseTemplateCount(family), 3);
        for (int v = 0; v < BaseTemplateCount(family); ++v) {
            SCOPED_TRACE(std::string(BaseTemplateName(family, v)));
            const BaseModel m = Build(family, v);
            EXPECT_EQ(m.Family, family);
            EXPECT_EQ(m.Variant, v);
            ASSERT_FALSE(m.Parts.empty());
            for (GameObject* p : m.Parts) {
                EXPECT_TRUE(p->GetTransform().IsChildOf(&m.PartsRoot->GetTransform()));
                ASSERT_NE(p->GetComponent<MeshFilter>(), nullptr) << p->Name();
            }
            ASSERT_FALSE(m.CrewSlots.empty());
            ASSERT_FALSE(m.GunSockets.empty());
            // One counter per gun socket. With two sockets, slots whose Socket is 0, -1 and 1 give
            // {1, 1} and pass; a second slot on socket 0 would give {2, 1} and fail.
            std::vector<int> operators(m.GunSockets.size(), 0);
            for (const BaseCrewSlotModel& s : m.CrewSlots) {
                ASSERT_NE(s.Slot, nullptr);
                // Null means the character waits for no part. Otherwise it must be one of this
                // model's own parts.
                if (s.WaitForPart) {
                    EXPECT_TRUE(Contains(m.Parts, s.WaitForPart)) << "shield is no part";
                }
                // A negative Socket marks a character without a gun. The upper bound is asserted
                // before the value is used as an index.
                if (s.Socket >= 0) {
                    ASSERT_LT(static_cast<size_t>(s.Socket), m.GunSockets.size());
                    ++operators[static_cast<size_t>(s.Socket)];
                }
            }
            for (int n : operators) EXPECT_EQ(n, 1) << "each base gun has one gunner";
            // The first character must not be optional, or a base can come up empty.
            EXPECT_TRUE(std::any_of(m.CrewSlots.begin(), m.CrewSlots.end(),
                                    [](const BaseCrewSlotModel& s) { return !s.Rolled; }));
            for (const GunMountModel& g : m.GunSockets) {
                ASSERT_FALSE(g.Muzzles.empty());
                // Muzzle objects must start switched off in a freshly built model.
                for (Transform* mz : g.Muzzles) EXPECT_FALSE(mz->GetGameObject()->ActiveSelf());
            }
            int cans = 0, boxes = 0;
            for (const BaseSupplyModel& s : m.Supplies) {
                ASSERT_NE(s.Mount.Object, nullptr);
                EXPECT_TRUE(s.Mount.Object->GetTransform().IsChildOf(&m.PartsRoot->GetTransform()));
                cans += s.Mount.Kind == SupDropType::GasCan ? 1 : 0;
                boxes += s.Mount.Kind == SupDropType::MoneyBox ? 1 : 0;
            }
            EXPECT_GE(cans, 1);
            EXPECT_GE(boxes, 1);
            ExpectUniqueNames(m.Root);
        }
    }
}

// The player's car must touch the enter volume before it reaches the base and the exit volume
// only once past it; both reach across the road on the base's +x side.
TEST_F(BaseModelsTest, ZoneVolumesBracketTheBaseAlongTheRoad) {
    for (LocationType family : BaseFamilies())
        for (int v = 0; v < BaseTemplateCount(family); ++v) {
            SCOPED_TRACE(std::string(BaseTemplateName(family, v)));
            const BaseModel m = Build(family, v);
            // Start values beyond any real position, so the first part replaces both.
            float first = 1e9f, last = -1e9f;
            for (GameObject* p : m.Parts) {
                // Takes the part's origin, not the extent of its mesh.
                const float z = p->GetTransform().LocalPosition().z;
                first = std::min(first, z);
                last = std::max(last, z);
            }
            ASSERT_NE(m.Enter.Object, nullptr);
            ASSERT_NE(m.Exit.Object, nullptr);
            EXPECT_EQ(m.Enter.Object->GetTransform().LocalPosition(), m.Enter.Center);
            // Centre plus half the depth is the far edge: an enter volume at z -10 with depth 4
            // ends at -8, which must lie before the first part. The exit volume's near edge is
            // tested the same way against the last part.
            EXPECT_LT(m.Enter.Center.z + m.Enter.Size.z * 0.5f, first);
            EXPECT_GT(m.Exit.Center.z - m.Exit.Size.z * 0.5f, last);
            for (const BaseVolumeModel* vol : {&m.Enter, &m.Exit}) {
                // Across the road the volume must cover at least x 0 to 20; a centre of 10 with a
                // width of 20 just passes.
                EXPECT_LE(vol->Center.x - vol->Size.x * 0.5f, 0.f);
                EXPECT_GE(vol->Center.x + vol->Size.x * 0.5f, 20.f);
                EXPECT_GT(vol->Size.y, 2.f);
            }
        }
}

// Templates are told apart by their layout within a family and by their kit across families.
TEST_F(BaseModelsTest, TemplatesDifferWithinAndAcrossFamilies) {
    std::set<std::string> names;
    std::set<std::string> firstWallMeshes;
    for (LocationType family : BaseFamilies()) {
        std::set<size_t> layouts;
        for (int v = 0; v < BaseTemplateCount(family); ++v) {
            names.insert(std::string(BaseTemplateName(family, v)));
            const BaseModel m = Build(family, v);
            // Packs three counts into one key: 12 parts, 3 crew slots and 1 gun give 12031. Keys
            // stay distinct while guns number below 10 and crew slots below 100.
            layouts.insert(m.Parts.size() * 1000 + m.CrewSlots.size() * 10 + m.GunSockets.size());
            // The mesh of the first part in variant 0 stands for the family's kit, so the set must
            // end up with one name per family.
            if (v == 0) firstWallMeshes.insert(m.Parts[0]->GetComponent<MeshFilter>()->GetMesh()->Name());
        }
        // A set drops duplicates, so a smaller size means two variants share the same counts.
        EXPECT_EQ(layouts.size(), static_cast<size_t>(BaseTemplateCount(family)));
    }
    EXPECT_EQ(names.size(), 15u);
    EXPECT_EQ(firstWallMeshes.size(), BaseFamilies().size());
    // Looking up a name does not wrap: index 3 is past the three templates and gives an empty
    // name.
    EXPECT_TRUE(BaseTemplateName(LocationType::Location1, 3).empty());
    EXPECT_EQ(BaseTemplateCount(LocationType::None), 0);
    // A variant past the end wraps round instead of failing.
    EXPECT_EQ(Build(LocationType::Location2, 4).Variant, 1);
}

}  // namespace
}  // namespace lf

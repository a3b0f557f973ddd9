/*
 * Checks the props placed along the road for each location: which kinds a location has, whether
 * the tall flag fits the mesh, and what a built prop shares with others. Kinds come from the
 * theme, meshes from theme and kind, and colours from the palette given at build time. Props of
 * one kind are therefore expected to share a mesh in any palette, but to share materials only when
 * the colours match.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneFixture.h"
#include "content/models/RoadsideProps.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {
namespace {

// Listed by hand, so a new theme is covered by these tests only once it is added here.
constexpr RoadTheme Themes[] = {RoadTheme::DesertCanyon, RoadTheme::Wasteland, RoadTheme::CityHighway,
                                RoadTheme::SnowyPass, RoadTheme::Forest};

class RoadsidePropsTest : public SceneFixture {};

TEST_F(RoadsidePropsTest, EveryLocationHasItsOwnKindsLowAndTall) {
    // Both sets span all themes, so a kind or a name that turns up in a second location makes the
    // insert fail.
    std::set<PropKind> all;
    std::set<std::string_view> names;
    for (RoadTheme theme : Themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const auto& kinds = RoadsidePropKinds(theme);
        EXPECT_GE(kinds.size(), 6u);
        int low = 0, tall = 0;
        for (PropKind k : kinds) {
            EXPECT_TRUE(all.insert(k).second) << PropKindName(k) << " used by two locations";
            EXPECT_TRUE(names.insert(PropKindName(k)).second);
            (RoadsidePropIsTall(k) ? tall : low)++;
        }
        // The camera's side takes low props only: each location needs some of both.
        EXPECT_GE(low, 2);
        // Six kinds split four low and two tall pass; five low and one tall do not.
        EXPECT_GE(tall, 2);
    }
}

// The near-side rule trusts the tall flag, so it must agree with the shape; and no prop floats.
TEST_F(RoadsidePropsTest, TallFlagMatchesTheShapeAndPropsStandOnTheGround) {
    for (RoadTheme theme : Themes)
        for (PropKind k : RoadsidePropKinds(theme)) {
            SCOPED_TRACE(std::string(PropKindName(k)));
            auto mesh = RoadsidePropMesh(theme, k);
            ASSERT_NE(mesh, nullptr);
            const MeshBounds& b = mesh->GetBounds();
            // The two limits leave a gap: a prop 2.1 high fails whichever way its flag is set, so
            // a shape has to be clearly low or clearly tall.
            if (RoadsidePropIsTall(k))
                EXPECT_GE(b.Max.y, 2.3f);
            else
                EXPECT_LE(b.Max.y, 2.0f);
            EXPECT_LE(b.Min.y, 0.05f) << "floats above the ground";
            EXPECT_GE(b.Min.y, -0.3f) << "sunk into the ground";
        }
}

// A street of props must stay cheap: few triangles each, one mesh and one material set per
// kind and colour, whichever segment asks.
TEST_F(RoadsidePropsTest, PropsAreCheapAndShared) {
    for (RoadTheme theme : Themes) {
        const RoadPalette pal = DefaultRoadPalette(theme);
        for (PropKind k : RoadsidePropKinds(theme)) {
            SCOPED_TRACE(std::string(PropKindName(k)));
            // Two props with the same theme, kind and palette under the same parent. Anything that
            // differs between them was made per prop instead of being shared.
            GameObject* a = BuildRoadsideProp(scene->Root(), theme, k, pal);
            GameObject* b = BuildRoadsideProp(scene->Root(), theme, k, pal);
            auto* fa = a->GetComponent<MeshFilter>();
            auto* fb = b->GetComponent<MeshFilter>();
            ASSERT_NE(fa, nullptr);
            EXPECT_EQ(fa->GetMesh(), fb->GetMesh());
            EXPECT_LE(fa->GetMesh()->TriangleCount(), 400u);
            const auto& ma = a->GetComponent<MeshRenderer>()->Materials();
            const auto& mb = b->GetComponent<MeshRenderer>()->Materials();
            // Each submesh needs a material of its own to be drawn with.
            ASSERT_GE(ma.size(), fa->GetMesh()->SubMeshes().size());
            // Compares the material objects themselves; equal colours in separate materials would
            // not pass.
            for (size_t i = 0; i < ma.size(); ++i) EXPECT_EQ(ma[i], mb[i]);
        }
    }
}

TEST_F(RoadsidePropsTest, TheSameKindInAnotherPaletteGetsItsColours) {
    RoadPalette warm = DefaultRoadPalette(RoadTheme::Forest);
    RoadPalette cold = warm;
    // Only PropA changes, so any difference between the two pines comes from that one colour.
    cold.PropA = glm::vec4(0.1f, 0.2f, 0.9f, 1.f);
    GameObject* a = BuildRoadsideProp(scene->Root(), RoadTheme::Forest, PropKind::Pine, warm);
    GameObject* b = BuildRoadsideProp(scene->Root(), RoadTheme::Forest, PropKind::Pine, cold);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->GetMesh(), b->GetComponent<MeshFilter>()->GetMesh());
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->Materials()[0]->Color(), cold.PropA);
    // Materials have to be told apart by colour as well as by kind. If the second pine reused the
    // first one's material, both would show the same colour.
    EXPECT_NE(a->GetComponent<MeshRenderer>()->Materials()[0],
              b->GetComponent<MeshRenderer>()->Materials()[0]);
}

}  // namespace
}  // namespace lf

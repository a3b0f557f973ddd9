/*
 * Tests the screen measurements from the bottom up. The first tests check box arithmetic on plain
 * numbers, the next project simple cubes and a road through a known camera, and the last plays
 * whole encounters in the "Main" scene and holds each recorded moment to its bands. The early
 * tests need no game content, so a failure there points at the measuring and not at the cameras of
 * the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/framing/FramingRun.h"
#include "content/framing/ScreenBox.h"
#include "content/framing/ScreenFraming.h"
#include "content/game/MainSceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace lf {
namespace {

TEST(ScreenBoxTest, SeparationIsPositiveOnlyWithAGap) {
    // Builds a box from two opposite corners, through the same Add that grows a box point by
    // point.
    const auto box = [](float x0, float y0, float x1, float y1) {
        ScreenBox b;
        b.Add(glm::vec2(x0, y0));
        b.Add(glm::vec2(x1, y1));
        return b;
    };
    const ScreenBox a = box(0.2f, 0.1f, 0.6f, 0.4f);
    struct Case {
        const char* what;
        ScreenBox other;
        // The expected values fit the largest gap among the four sides, negative when the boxes
        // overlap. For the corner case x gives 0.5 - 0.6 = -0.1 and y gives 0.35 - 0.4 = -0.05, so
        // -0.05 is expected.
        float separation;
    } cases[] = {
        {"above with a gap", box(0.3f, 0.5f, 0.7f, 0.8f), 0.1f},
        {"to the right with a gap", box(0.8f, 0.1f, 0.9f, 0.4f), 0.2f},
        {"touching", box(0.6f, 0.1f, 0.9f, 0.4f), 0.f},
        {"overlapping a corner", box(0.5f, 0.35f, 0.9f, 0.9f), -0.05f},
        {"inside", box(0.3f, 0.2f, 0.4f, 0.3f), -0.2f},  // out past the left edge of a
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(a.Separation(c.other), c.separation, 1e-5f);
        // The measure must be symmetric: swapping the two boxes may not change the result.
        EXPECT_NEAR(c.other.Separation(a), c.separation, 1e-5f);
    }
    EXPECT_TRUE(a.Inside({0.f, 0.f}, {1.f, 1.f}));
    // The box starts at y 0.1, below the lower limit of 0.2, so one side out of range is enough to
    // fail.
    EXPECT_FALSE(a.Inside({0.f, 0.2f}, {1.f, 1.f}));
    // A box with no points is not inside, so a projection that found nothing cannot count as
    // wholly on screen.
    EXPECT_FALSE(ScreenBox{}.Inside({0.f, 0.f}, {1.f, 1.f}));
}

class ScreenFramingTest : public SceneFixture {
protected:
    // A portrait picture of 540 by 960, an aspect of 0.5625. The sizes expected by the tests rest
    // on this and the 60-degree view, so changing either means working them out again.
    Camera* MakeCamera(glm::vec3 pos, glm::vec3 euler) {
        GameObject* go = scene->CreateObject("Camera");
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetEulerAngles(euler);
        Camera* c = go->AddComponent<Camera>();
        c->FieldOfView = 60.f;
        c->SetPixelSize(540, 960);
        return c;
    }
    // The position is set after parenting and through SetPosition, so it is given in world space
    // even for a child. The paint has an alpha of 1, which makes the cube count as part of the
    // picture.
    GameObject* MakeCube(const char* name, glm::vec3 pos, GameObject* parent = nullptr) {
        GameObject* go = scene->CreateObject(name, parent);
        go->GetTransform().SetPosition(pos);
        go->AddComponent<MeshFilter>(Mesh::Box({1.f, 1.f, 1.f}));
        go->AddComponent<MeshRenderer>(Material::Toon("Paint", glm::vec4(1.f)));
        return go;
    }
    ScreenFraming framing;
};

TEST_F(ScreenFramingTest, ProjectsEveryShownMeshUnderTheRoot) {
    Camera* cam = MakeCamera({0.f, 0.f, -10.f}, {0.f, 0.f, 0.f});
    GameObject* root = MakeCube("Body", {0.f, 0.f, 0.f});
    // The cube sits straight ahead of the camera, so its edges lie evenly around 0.5 and each pair
    // adds up to 1.
    ScreenBox b = framing.Project(*cam, *root);
    EXPECT_NEAR(b.Min.x + b.Max.x, 1.f, 1e-4f);  // centred
    EXPECT_NEAR(b.Min.y + b.Max.y, 1.f, 1e-4f);
    const float w = b.Max.x - b.Min.x;

    // A child off to the right widens the box; hidden, it does not.
    GameObject* side = MakeCube("Mirror", {3.f, 0.f, 0.f}, root);
    EXPECT_GT(framing.Project(*cam, *root).Max.x, b.Max.x + 0.1f);
    side->SetActive(false);
    EXPECT_NEAR(framing.Project(*cam, *root).Max.x - framing.Project(*cam, *root).Min.x, w, 1e-4f);

    // A see-through mesh (a shadow on the road) is not part of the picture.
    GameObject* shadow = MakeCube("Shadow", {-4.f, 0.f, 0.f}, root);
    // An alpha of 0.4 is what sets this cube apart. At x -4 it lies left of the body, so counting
    // it would pull Min.x down and fail the check below.
    shadow->GetComponent<MeshRenderer>()->SetMaterial(Material::Toon("Shadow", glm::vec4(0.f, 0.f, 0.f, 0.4f)));
    EXPECT_NEAR(framing.Project(*cam, *root).Min.x, b.Min.x, 1e-4f);

    // A mesh reaching behind the camera cannot be whole on screen.
    MakeCube("Bumper", {0.f, 0.f, -10.f}, root);
    EXPECT_FALSE(framing.Project(*cam, *root).Inside({0.f, 0.f}, {1.f, 1.f}));
}

TEST_F(ScreenFramingTest, RoadsideIsWhatTheRoadDoesNotCover) {
    // Straight down from 10 up: a 60-degree view spans about 11.5 x 6.5 units of ground.
    Camera* down = MakeCamera({0.f, 10.f, 0.f}, {90.f, 0.f, 0.f});
    // A road reaching 50 to either side covers the whole 6.5-unit width, leaving no roadside at
    // all.
    EXPECT_EQ(ScreenFraming::RoadsideShare(*down, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f), 0.f);
    // The last argument is the road's half width: centred at x -20 and reaching 20, the road ends
    // at x 0, right under the camera.
    const float half = ScreenFraming::RoadsideShare(*down, {-20.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 20.f);
    EXPECT_NEAR(half, 0.5f, 0.05f);  // the road's edge runs down the middle of the picture
    // Level with the horizon: the upper half is sky.
    Camera* level = MakeCamera({0.f, 2.f, 0.f}, {0.f, 0.f, 0.f});
    // The sky counts as not covered by road. The lower half is nearly all road, since the view
    // outgrows a half width of 50 only far off, close to the horizon; the tolerance takes up that
    // sliver.
    EXPECT_NEAR(ScreenFraming::RoadsideShare(*level, {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 50.f), 0.5f, 0.05f);
}

// Every encounter kind through the menu, the battle, a ram, a dodge, a countered ram and the
// battle's end, in the "Main" scene as the game builds it.
struct Encounter {
    CarType kind;
    int count;
    // False marks a case with the action camera off, whose test name ends in "Still".
    bool actionCamera;
};

// Each encounter is a test of its own, so SetUp gives it a newly built scene and cleared progress,
// and nothing carries over from the one before.
class FramingTest : public MainSceneFixture, public ::testing::WithParamInterface<Encounter> {};

TEST_P(FramingTest, BothCarsWholeApartAndInTheirBands) {
    const Encounter e = GetParam();
    // The run advances the game through the fixture's Frame, so gestures report before the scene
    // ticks, just as in the other tests on this scene.
    FramingRun run({e.kind, e.count, e.actionCamera}, [this] { Frame(); });
    run.Prepare();
    std::string error;
    ASSERT_TRUE(run.Play(error)) << error;
    for (int i = 0; i < static_cast<int>(FramingMoment::Count); ++i) {
        const auto m = static_cast<FramingMoment>(i);
        // Moments that the run did not record are skipped; for those it did, at least one frame
        // must have been sampled.
        if (!run.Has(m)) continue;
        SCOPED_TRACE(FramingMomentName(m));
        const FramingSample& s = run.Sample(m);
        EXPECT_GT(s.frames, 0);
        // Check answers with text, empty when the sample is within its bands. Comparing it with ""
        // prints the complaint when the test fails.
        EXPECT_EQ(FramingBands::Check(m, s), "");
    }
}

// Test names must be unique within the suite. The count tells one bike from three, and "Still"
// tells a case from its twin with the action camera on; without them the names would collide.
std::string Name(const ::testing::TestParamInfo<Encounter>& info) {
    return EnumText(info.param.kind) + std::to_string(info.param.count) + (info.param.actionCamera ? "" : "Still");
}

// A new car kind is covered only once it is added here. The three cases with the camera off repeat
// encounters listed above with it on, so a failure in just one of the pair points at the camera
// mode.
INSTANTIATE_TEST_SUITE_P(EveryKind, FramingTest,
                         ::testing::Values(Encounter{CarType::TutorCar, 1, true}, Encounter{CarType::CarOne, 1, true},
                                           Encounter{CarType::CarTwo, 1, true}, Encounter{CarType::CarThree, 1, true},
                                           Encounter{CarType::CarFour, 1, true}, Encounter{CarType::CarFive, 1, true},
                                           Encounter{CarType::CarSix, 1, true}, Encounter{CarType::JeepOne, 1, true},
                                           Encounter{CarType::PoliceCarOne, 1, true}, Encounter{CarType::VanOne, 1, true},
                                           Encounter{CarType::CollectorOne, 1, true},
                                           Encounter{CarType::BossTutor, 1, true}, Encounter{CarType::BossOne, 1, true},
                                           Encounter{CarType::BossTwo, 1, true}, Encounter{CarType::BossThree, 1, true},
                                           Encounter{CarType::BossFour, 1, true},
                                           Encounter{CarType::BoostersCar, 1, true}, Encounter{CarType::BikeOne, 1, true},
                                           Encounter{CarType::BikeOne, 3, true},
                                           // The action camera off: the look root stays square to the road.
                                           Encounter{CarType::CarOne, 1, false}, Encounter{CarType::BossOne, 1, false},
                                           Encounter{CarType::BikeOne, 3, false}),
                         Name);

}  // namespace
}  // namespace lf

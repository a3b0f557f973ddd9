/*
 * Checks particle effects by stepping them by hand, and road segments by measuring what the
 * builder returns. The effect tests start the scene first, then count live particles to tell
 * effects that wait for Play from those that run by themselves. The road tests build segments from
 * a theme, palette, layout and seed, then read prop positions, with the far side at negative x and
 * the near side at positive x. The last test checks what the palette does to the scene's render
 * settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "SceneFixture.h"
#include "content/models/EffectTemplates.h"
#include "content/models/RoadProps.h"
#include "content/models/RoadsideProps.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace lf {
namespace {

class EffectTemplatesTest : public SceneFixture {};

TEST_F(EffectTemplatesTest, OneShotsWaitForTheOwnerThenBurst) {
    GameObject* root = scene->CreateObject("Fx");
    ParticleSystem* shots[] = {BuildHitSparks(root), BuildBloodPuff(root), BuildMuzzleFlash(root),
                               BuildCoinSparkle(root)};
    ExplosionFx ex = BuildExplosion(root);
    // Starts and 0.2 seconds of frames come before the count, so an effect that began playing by
    // itself would already show particles.
    scene->RunPendingStarts();
    StepFor(0.2f);
    for (ParticleSystem* ps : shots) {
        EXPECT_EQ(ps->ParticleCount(), 0) << ps->GetGameObject()->Name();
        ps->Play();
        ps->Simulate(1.f / 60.f);
        EXPECT_GT(ps->ParticleCount(), 0) << ps->GetGameObject()->Name();
        // A burst dies out on its own: pooled effects can go back to the pool.
        for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60.f);
        // One step and then 120 more of 1/60 second make about two seconds, within which the burst
        // must have ended.
        EXPECT_FALSE(ps->IsAlive()) << ps->GetGameObject()->Name();
    }
    ex.Play();
    // Fifteen steps are 0.25 seconds: long enough for the late smoke to appear, short enough that
    // the other three must still have live particles.
    for (int i = 0; i < 15; ++i)  // the smoke follows the fireball a moment later
        for (ParticleSystem* ps : {ex.Fireball, ex.Smoke, ex.Debris, ex.Sparks}) ps->Simulate(1.f / 60.f);
    for (ParticleSystem* ps : {ex.Fireball, ex.Smoke, ex.Debris, ex.Sparks}) {
        EXPECT_TRUE(ps->GetTransform().IsChildOf(&ex.Root->GetTransform()));
        EXPECT_GT(ps->ParticleCount(), 0) << ps->GetGameObject()->Name();
    }
}

TEST_F(EffectTemplatesTest, LoopsPlayOnceEnabledAndSmokeDarkensWithDamage) {
    GameObject* root = scene->CreateObject("Fx");
    ParticleSystem* loops[] = {BuildDamageSmoke(root), BuildFlameStream(root),
                               BuildGlow(root, GlowKind::Plasma),
                               BuildGlow(root, GlowKind::Lightning, "FxGlow2")};
    scene->RunPendingStarts();
    StepFor(0.5f);
    for (ParticleSystem* ps : loops) EXPECT_GT(ps->ParticleCount(), 0) << ps->GetGameObject()->Name();

    ParticleSystem& smoke = *loops[0];
    SetDamageSmoke(smoke, 0.5f);
    EXPECT_EQ(smoke.StartColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
    // Saved before the next call, which changes the rate on the same system; a lower value must
    // give both darker and denser smoke.
    const float rateHalf = smoke.RateOverTime;
    SetDamageSmoke(smoke, 0.1f);
    EXPECT_EQ(smoke.StartColor, glm::vec4(0.1f, 0.1f, 0.1f, 1.f));
    EXPECT_GT(smoke.RateOverTime, rateHalf);
    SetDamageSmoke(smoke, -1.f);  // clamps: never below black
    EXPECT_EQ(smoke.StartColor, glm::vec4(0.f, 0.f, 0.f, 1.f));
}

TEST_F(EffectTemplatesTest, TracerStretchesBehindItsHead) {
    GameObject* t = BuildTracer(scene->Root(), glm::vec4(1.f), 2.f);
    ASSERT_EQ(t->ChildCount(), 1u);
    auto* f = t->Child(0)->GetComponent<MeshFilter>();
    ASSERT_NE(f, nullptr);
    // The bounds are taken to world space because the stretch may sit in the child's transform and
    // not in the mesh. With length 2 the streak must cover z from -2 to 0, its head at the
    // tracer's origin.
    MeshBounds b = f->GetMesh()->GetBounds().Transformed(t->Child(0)->GetTransform().LocalToWorld());
    EXPECT_NEAR(b.Max.z, 0.f, 1e-4f);
    EXPECT_NEAR(b.Min.z, -2.f, 1e-4f);
}

class RoadPropsTest : public SceneFixture {};

TEST_F(RoadPropsTest, EverySegmentStaysInBudgetAndKeepsTheViewClear) {
    const RoadTheme themes[] = {RoadTheme::DesertCanyon, RoadTheme::Wasteland, RoadTheme::CityHighway,
                                RoadTheme::SnowyPass, RoadTheme::Forest};
    std::set<std::string> grounds;
    for (RoadTheme theme : themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        RoadPalette pal = DefaultRoadPalette(theme);
        RoadLayout layout = DefaultRoadLayout(theme);
        GameObject* parent = scene->CreateObject("Seg");
        RoadSegmentModel m = BuildRoadSegment(parent, theme, pal, layout, 7);
        ASSERT_NE(m.Road, nullptr);
        ASSERT_NE(m.Ground, nullptr);
        EXPECT_GT(m.Road->GetComponent<MeshFilter>()->GetMesh()->TriangleCount(), 12u);  // lanes dashed
        // Three segments in view must stay well under a few hundred draws.
        EXPECT_LE(m.RendererCount, 2 + layout.FarProps + layout.NearProps);
        ASSERT_EQ(m.PropKinds.size(), m.Props.size());
        std::set<std::string> names;
        std::set<PropKind> kinds(m.PropKinds.begin(), m.PropKinds.end());
        EXPECT_GE(kinds.size(), 6u);  // a varied roadside on every segment
        // Measured from the centre line: a road 10 wide with a shoulder of 2 puts the edge at 7.
        const float edge = layout.RoadWidth * 0.5f + layout.ShoulderWidth;
        std::vector<float> verge;  // z of the far side's props right by the shoulder
        int near = 0;
        for (GameObject* p : m.Props) {
            EXPECT_TRUE(names.insert(p->Name()).second) << p->Name();
            glm::vec3 pos = p->GetTransform().LocalPosition();
            EXPECT_GE(pos.z, 0.f);
            EXPECT_LE(pos.z, layout.Length);
            // Off the road and its shoulders.
            EXPECT_GT(std::abs(pos.x), edge) << p->Name();
            if (pos.x > 0.f) ++near;
            if (pos.x < 0.f && -pos.x < edge + 5.f) verge.push_back(pos.z);
        }
        EXPECT_GT(near, 0);
        // The verge the battle camera sees is lined, not dotted: no long empty stretch.
        std::sort(verge.begin(), verge.end());
        ASSERT_GE(verge.size(), 6u);
        // Both ends count as well as the spaces between: props at z 4, 12 and 19 on a length of 25
        // leave 4, 8, 7 and 6, so the gap is 8. The sort and the size check above are needed for
        // front, back and the differences.
        float gap = verge.front();
        for (size_t i = 1; i < verge.size(); ++i) gap = std::max(gap, verge[i] - verge[i - 1]);
        gap = std::max(gap, layout.Length - verge.back());
        EXPECT_LT(gap, 10.f);
        char g[32];
        // Colours become text so that a set can order them; with three decimals, colours closer
        // than about 0.001 can count as the same.
        std::snprintf(g, sizeof(g), "%.3f %.3f %.3f", pal.Ground.r, pal.Ground.g, pal.Ground.b);
        grounds.insert(g);
    }
    EXPECT_EQ(grounds.size(), 5u);  // every location has its own ground colour
}

TEST_F(RoadPropsTest, NearSideGetsOnlyLowPropsAndCapsHold) {
    for (RoadTheme theme : {RoadTheme::DesertCanyon, RoadTheme::CityHighway, RoadTheme::Forest}) {
        SCOPED_TRACE(static_cast<int>(theme));
        RoadLayout layout = DefaultRoadLayout(theme);
        GameObject* parent = scene->CreateObject("Seg");
        RoadSegmentModel m = BuildRoadSegment(parent, theme, DefaultRoadPalette(theme), layout, 3);
        int near = 0;
        for (size_t i = 0; i < m.Props.size(); ++i) {
            if (m.Props[i]->GetTransform().LocalPosition().x < 0.f) continue;
            ++near;
            EXPECT_FALSE(RoadsidePropIsTall(m.PropKinds[i])) << m.Props[i]->Name();
        }
        EXPECT_GT(near, 0);

        // Same theme and seed again with only the caps changed, so the exact count of 5 and the
        // empty near side come from the layout.
        layout.FarProps = 5;
        layout.NearProps = 0;
        RoadSegmentModel capped =
            BuildRoadSegment(scene->CreateObject("Seg"), theme, DefaultRoadPalette(theme), layout, 3);
        EXPECT_EQ(capped.Props.size(), 5u);
        for (GameObject* p : capped.Props) EXPECT_LT(p->GetTransform().LocalPosition().x, 0.f);
    }
}

TEST_F(RoadPropsTest, GroundWearsTheGivenMaterial) {
    RoadPalette pal = DefaultRoadPalette(RoadTheme::Wasteland);
    pal.GroundMaterial = Material::Toon("LocationGround", glm::vec4(0.2f, 0.3f, 0.4f, 1.f));
    RoadSegmentModel m = BuildRoadSegment(scene->CreateObject("Seg"), RoadTheme::Wasteland, pal);
    auto* r = m.Ground->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->Materials().empty());
    // Compares the material itself and not its name or colour, so a copy would fail.
    EXPECT_EQ(r->Materials()[0], pal.GroundMaterial);
}

TEST_F(RoadPropsTest, AtmosphereSetsSkyAndFog) {
    RoadPalette pal = DefaultRoadPalette(RoadTheme::SnowyPass);
    ApplyRoadAtmosphere(*scene, pal);
    const RenderSettings& s = RenderWorld::Of(*scene).Settings;
    EXPECT_TRUE(s.FogEnabled);
    ASSERT_TRUE(s.BackgroundColor.has_value());
    EXPECT_EQ(*s.BackgroundColor, pal.Sky);
    // The fog ends in the sky's colour so that distant road fades into the background.
    EXPECT_EQ(s.FogColor, pal.Sky);
    EXPECT_LT(s.FogStart, s.FogEnd);
}

}  // namespace
}  // namespace lf

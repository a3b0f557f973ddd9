/*
 * Builds line-ups of cars, characters, guns, crews, effects and whole battle scenes, renders each
 * through a hidden window and writes it as a PNG. Each test follows one path: Sky sets the
 * background and light, the test places its models, Cam adds a camera, and Shoot starts the scene,
 * steps it, renders and saves. The helpers share the fixture's window, renderer and scene, so Cam
 * must come before Shoot. The cameras look from positive x, so z runs across the picture and y up
 * it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "content/models/CarModels.h"
#include "content/models/CharacterModels.h"
#include "content/models/EffectTemplates.h"
#include "content/models/RoadProps.h"
#include "platform/render/ParticleSystem.h"
#include "content/models/GunModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace lf {
namespace {

// Renders line-ups of the models to PNGs for a human to look at. Runs only when LF_GALLERY_OUT
// names a folder; it checks nothing about the looks.
class GalleryTest : public SceneFixture {
protected:
    // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is. Without
    // the variable this returns before the base SetUp and before a window is made.
    void SetUp() override {
        const char* out = std::getenv("LF_GALLERY_OUT");
        if (!out) GTEST_SKIP() << "set LF_GALLERY_OUT to a folder to render the gallery";
        folder = out;
        SceneFixture::SetUp();
        WindowOptions o;
        o.Hidden = true;
        o.VSync = false;
        o.FrameCap = 0;
        window = Window::Create(o);
        if (!window) GTEST_SKIP() << "no GL context";
        renderer = Renderer::Create();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // Renderer and scene are released while the window, and with it the GL context, still
        // exists. The scene belongs to the base class, so left alone it would still be there when
        // the window goes. Resetting an empty pointer does nothing, which covers a skipped SetUp.
        renderer.reset();
        scene.reset();
        window.reset();
        SceneFixture::TearDown();
    }

    // Adds a new sun on each call, so call it once per scene. The fog gets the sky's colour but is
    // not switched on here.
    void Sky(glm::vec4 sky) {
        RenderWorld& w = RenderWorld::Of(*scene);
        w.Settings.BackgroundColor = sky;
        w.Settings.FogColor = sky;
        GameObject* sun = scene->CreateObject("Sun");
        sun->GetTransform().SetRotation(LookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
        sun->AddComponent<Light>();
    }
    // Both projections are filled in and ortho picks between them: size matters for an
    // orthographic view, the fixed 50 degree field of view for a perspective one.
    Camera* Cam(glm::vec3 pos, glm::vec3 target, bool ortho, float size) {
        GameObject* cam = scene->CreateObject("GalleryCamera");
        cam->GetTransform().SetPosition(pos);
        cam->GetTransform().LookAt(target);
        Camera* c = cam->AddComponent<Camera>();
        c->Orthographic = ortho;
        c->OrthographicSize = size;
        c->FieldOfView = 50.f;
        return c;
    }
    void Shoot(const std::string& name) {
        scene->RunPendingStarts();
        Step();
        renderer->Render(*window, *scene);
        // Captured before Swap, because GL leaves the back buffer undefined after it.
        PixelImage img = Screenshot::Capture(window->GameViewport());
        const Renderer::Stats& st = renderer->LastStats();
        std::printf("%s: %d renderers, %d visible, %d batches, %d draws, %d triangles, %d particles\n",
                    name.c_str(), st.Renderers, st.Visible, st.Batches, st.DrawCalls, st.Triangles,
                    st.Particles);
        window->Swap();
        // ASSERT leaves only Shoot, so a failed write does not stop the calling test; Battles goes
        // on to its next location.
        ASSERT_TRUE(Screenshot::WritePng(folder + "/" + name + ".png", img));
    }

    std::string folder;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(GalleryTest, Cars) {
    Sky(glm::vec4(0.98f, 0.84f, 0.65f, 1.f));
    const auto& kinds = AllCarModelKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        GameObject* root = scene->CreateObject(std::string(CarModelName(kinds[i])));
        // Two columns, filled row by row: index 5 gives column 1 and row 2, so y is 15 - 10.4 =
        // 4.6 and z is 3.3.
        float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        root->GetTransform().SetPosition({0.f, 15.f - row * 5.2f, -3.3f + col * 6.6f});
        BuildCarModel(kinds[i], root, DefaultCarPaint(kinds[i]));
    }
    Cam({30.f, 20.f, 12.f}, {0.f, 5.f, 0.f}, true, 13.5f);
    Shoot("cars");
}

// Picks each feature with its own modulus, so neighbouring indices differ in several at once: 7
// gives shirt 1, helmet 3, hair 0, mask 1, hat 1 and red gear. The pattern repeats after 12. The
// index must not be negative, since i % 6 is used as an array index.
OutfitLook SampleOutfit(int i) {
    OutfitLook o;
    const glm::vec4 shirts[] = {{0.85f, 0.2f, 0.15f, 1.f}, {0.2f, 0.45f, 0.85f, 1.f},
                                {0.95f, 0.75f, 0.2f, 1.f}, {0.3f, 0.6f, 0.3f, 1.f},
                                {0.6f, 0.3f, 0.7f, 1.f},   {0.9f, 0.9f, 0.88f, 1.f}};
    o.Shirt = shirts[i % 6];
    o.Helmet = static_cast<HelmetStyle>(i % 4);
    o.Hair = static_cast<HairStyle>((i + 1) % 4);
    o.Mask = static_cast<MaskStyle>(i % 3);
    o.Hat = static_cast<HatStyle>((i + 2) % 4);
    o.Gear = i % 2 ? glm::vec4(0.75f, 0.2f, 0.2f, 1.f) : glm::vec4(0.25f, 0.25f, 0.3f, 1.f);
    return o;
}

// Seats one character per slot. The seed is a local copy that goes up by one per slot, so crew
// mates get neighbouring outfits and the caller's value stays as it was. The character is built
// under the slot's object and so moves with the car.
void Crew(CarModel& car, int seed) {
    for (const CharSlotModel& s : car.CharSlots) {
        CharacterModel c = BuildCharacterModel(s.Slot->GetGameObject(), SampleOutfit(seed++));
        SetPose(c, PoseForKind(s.Kind));
    }
}

TEST_F(GalleryTest, Characters) {
    Sky(glm::vec4(0.75f, 0.87f, 0.95f, 1.f));
    const CharacterPose poses[] = {CharacterPose::Stand,    CharacterPose::Sit,    CharacterPose::SitAim,
                                   CharacterPose::StandAim, CharacterPose::Crouch, CharacterPose::Ragdoll};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i) {
            GameObject* root = scene->CreateObject("Char");
            root->GetTransform().SetPosition(
                {0.f, 4.f - 2.4f * static_cast<float>(row), -3.f + 1.2f * static_cast<float>(i)});
            // At yaw 90 a character's +z points along +x, towards the camera's side; the other
            // rows are seen from an angle.
            root->GetTransform().SetEulerAngles({0.f, row == 1 ? 90.f : 30.f, 0.f});
            CharacterModel c = BuildCharacterModel(root, SampleOutfit(i + row * 6));
            SetPose(c, poses[i]);
        }
    Cam({20.f, 8.f, 6.f}, {0.f, 1.5f, 0.f}, true, 4.5f);
    Shoot("characters");
}

TEST_F(GalleryTest, Guns) {
    Sky(glm::vec4(0.2f, 0.22f, 0.28f, 1.f));
    const auto& kinds = AllGunModelKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        GameObject* root = scene->CreateObject("Gun");
        float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        root->GetTransform().SetPosition({0.f, 5.f - row * 1.6f, -1.2f + col * 2.4f});
        root->GetTransform().SetEulerAngles({0.f, 0.f, 0.f});
        BuildGunModel(kinds[i], root);
    }
    Cam({20.f, 10.f, 8.f}, {0.f, 1.f, 0.f}, true, 5.f);
    Shoot("guns");
}

TEST_F(GalleryTest, Crews) {
    Sky(glm::vec4(0.98f, 0.84f, 0.65f, 1.f));
    const auto& kinds = AllCarModelKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        GameObject* root = scene->CreateObject(std::string(CarModelName(kinds[i])));
        float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
        root->GetTransform().SetPosition({0.f, 15.f - row * 5.2f, -3.3f + col * 6.6f});
        CarModel m = BuildCarModel(kinds[i], root, DefaultCarPaint(kinds[i]));
        Crew(m, static_cast<int>(i));
        // Only cars with an aim pivot get a gun. Turning it -90 degrees swings its +z to -x, away
        // from the camera's side.
        if (m.AimRoot) {
            BuildGunModel(GunType::Minigun, m.AimRoot->GetGameObject());
            m.AimRoot->SetLocalEulerAngles({0.f, -90.f, 0.f});
        }
    }
    Cam({30.f, 14.f, 6.f}, {0.f, 5.f, 0.f}, true, 13.5f);
    Shoot("crews");
}

TEST_F(GalleryTest, Effects) {
    Sky(glm::vec4(0.3f, 0.34f, 0.42f, 1.f));
    std::vector<ParticleSystem*> all;
    // Gives each effect its own holder in the x = 0 plane. The -60 degree pitch tips local +z
    // upwards, to about (0, 0.87, 0.5).
    auto at = [&](float y, float z) {
        GameObject* g = scene->CreateObject("FxHolder");
        g->GetTransform().SetPosition({0.f, y, z});
        g->GetTransform().SetEulerAngles({-60.f, 0.f, 0.f});
        return g;
    };
    all.push_back(BuildHitSparks(at(6.f, -2.f)));
    all.push_back(BuildBloodPuff(at(6.f, 2.f)));
    all.push_back(BuildMuzzleFlash(at(3.f, -2.f)));
    all.push_back(BuildCoinSparkle(at(3.f, 2.f)));
    all.push_back(BuildDamageSmoke(at(-0.5f, -2.f)));
    all.push_back(BuildFlameStream(at(-0.5f, 1.5f)));
    for (int i = 0; i < 4; ++i)
        all.push_back(BuildGlow(at(-3.5f, -3.f + 2.f * static_cast<float>(i)), static_cast<GlowKind>(i)));
    ExplosionFx ex = BuildExplosion(at(-7.f, 0.f));
    GameObject* tracer = BuildTracer(scene->Root());
    tracer->GetTransform().SetPosition({0.f, 8.5f, 2.f});
    scene->RunPendingStarts();
    for (ParticleSystem* ps : all) ps->Play();
    ex.Play();
    // Ten steps are about 0.17 seconds, which catches short bursts before they die out.
    for (int i = 0; i < 10; ++i) {
        for (ParticleSystem* ps : all) ps->Simulate(1.f / 60.f);
        for (ParticleSystem* ps : {ex.Fireball, ex.Smoke, ex.Debris, ex.Sparks}) ps->Simulate(1.f / 60.f);
    }
    Cam({20.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, true, 10.f);
    Shoot("effects");
}

// The game's framing on each location: player car large at the bottom, the enemy across the
// road, props beyond, effects going off.
TEST_F(GalleryTest, Battles) {
    const RoadTheme themes[] = {RoadTheme::DesertCanyon, RoadTheme::Wasteland, RoadTheme::CityHighway,
                                RoadTheme::SnowyPass, RoadTheme::Forest};
    for (int t = 0; t < 5; ++t) {
        // A fresh scene per location, or the last one's sun, camera and cars would still be there.
        // It is made active before anything is built in it.
        scene = std::make_unique<Scene>("Gallery");
        scene->MakeActive();
        RoadPalette pal = DefaultRoadPalette(themes[t]);
        Sky(pal.Sky);
        ApplyRoadAtmosphere(*scene, pal);
        GameObject* road = scene->CreateObject("Road");
        int renderers = 0;
        for (int i = 0; i < 3; ++i) {
            GameObject* seg = road->CreateChild("Seg");
            // Offsets are -30, 20 and 70, so three segments follow each other along the road.
            seg->GetTransform().SetLocalPosition({0.f, 0.f, -30.f + 50.f * static_cast<float>(i)});
            renderers += BuildRoadSegment(seg, themes[t], pal, DefaultRoadLayout(themes[t]),
                                          static_cast<uint32_t>(i + 1 + t * 7))
                             .RendererCount;
        }
        GameObject* player = scene->CreateObject("Player");
        player->GetTransform().SetPosition({4.5f, 0.f, 0.f});
        CarModel pm = BuildPlayerCarModel(player, DefaultCarPaint(CarType::Player));
        Crew(pm, t);
        // Every second gun of the list: 0, 2, 4, 6 and 8 for the five locations.
        GunModel gun =
            BuildGunModel(AllGunModelKinds()[static_cast<size_t>(t * 2) % 12], pm.AimRoot->GetGameObject());
        pm.AimRoot->SetLocalEulerAngles({0.f, -90.f, 0.f});
        CarType ek = AllCarModelKinds()[static_cast<size_t>(t + 1)];
        GameObject* enemy = scene->CreateObject("Enemy");
        enemy->GetTransform().SetPosition({-4.5f, 0.f, 4.f});
        CarModel em = BuildCarModel(ek, enemy, DefaultCarPaint(ek));
        Crew(em, 3 + t);
        // Effects: smoke on the enemy, a muzzle flash, a tracer on its way, sparks on the hit.
        ParticleSystem* smoke = BuildDamageSmoke(em.SmokePoint->GetGameObject());
        SetDamageSmoke(*smoke, 0.3f);
        ParticleSystem* flash = BuildMuzzleFlash(gun.Muzzles[0]->GetGameObject());
        GameObject* tracer = BuildTracer(scene->Root());
        // In x and z this is halfway between the player's car at (4.5, 0) and the enemy's at
        // (-4.5, 4).
        tracer->GetTransform().SetPosition({0.f, 2.f, 2.f});
        tracer->GetTransform().LookAt({-4.5f, 1.6f, 4.f});
        GameObject* hit = scene->CreateObject("Hit");
        hit->GetTransform().SetPosition({-3.2f, 1.5f, 4.f});
        hit->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
        ParticleSystem* sparks = BuildHitSparks(hit);
        GameObject* boom = scene->CreateObject("Boom");
        boom->GetTransform().SetPosition({-9.f, 1.f, 9.f});
        ExplosionFx ex = BuildExplosion(boom);
        scene->RunPendingStarts();
        flash->Play();
        sparks->Play();
        ex.Play();
        for (int i = 0; i < 8; ++i) {
            float dt = 1.f / 60.f;
            for (ParticleSystem* ps : {smoke, flash, sparks}) ps->Simulate(dt);
            ex.Fireball->Simulate(dt);
            ex.Smoke->Simulate(dt);
            ex.Debris->Simulate(dt);
            ex.Sparks->Simulate(dt);
        }
        // The smoke alone runs a second longer, so that a plume has built up while the bursts are
        // still 8 steps old.
        for (int i = 0; i < 60; ++i) smoke->Simulate(1.f / 60.f);
        Cam({14.f, 8.5f, -1.f}, {-2.5f, 0.f, 3.f}, false, 5.f);
        // Counts the three road segments only; cars and effects are not in this sum.
        EXPECT_LT(renderers, 120);
        Shoot("battle_" + std::to_string(t + 1));
    }
}

}  // namespace
}  // namespace lf

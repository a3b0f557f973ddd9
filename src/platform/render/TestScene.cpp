/*
 * Fills a scene with a small road view: ground, lane dashes, two cars, props, smoke, a light and a
 * camera. Place turns a mesh and its materials into a scene object, and CarBody merges simple
 * shapes into one mesh for it. Props are positioned from their loop index rather than from random
 * numbers, so equal options give an equal layout. The result hands back plain pointers to
 * components that live on the scene's objects, plus the count of mesh renderers placed.
 */
#include "platform/render/TestScene.h"

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace lf {
namespace {

glm::vec4 Rgb(int r, int g, int b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

// Meshes and materials come in as shared pointers, so repeated objects can share them and be drawn
// in one instanced batch. The position and angles are local, and so relative to the parent when
// one is given.
MeshRenderer* Place(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                    std::vector<std::shared_ptr<Material>> materials, glm::vec3 pos, glm::vec3 euler = {},
                    GameObject* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    go->GetTransform().SetLocalPosition(pos);
    go->GetTransform().SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMaterials(std::move(materials));
    return r;
}

// A boxy car: body, cabin, bull bar and roof rack in paint (submesh 0), wheels dark (submesh 1).
std::shared_ptr<Mesh> CarBody(const char* name) {
    auto box = Mesh::Box({1.f, 1.f, 1.f});
    auto wheel = Mesh::Cylinder(0.5f, 0.4f, 10);
    MeshBuilder b(name);
    // The scales are the part sizes, as the box is one unit wide. Centred at 0.75 and 0.8 high,
    // the body reaches up to 1.15; the cabin starts at 1.10, so the two overlap and leave no gap.
    b.Add(*box, {0.f, 0.75f, 0.f}, {}, {2.1f, 0.8f, 4.2f});
    b.Add(*box, {0.f, 1.45f, -0.3f}, {}, {1.8f, 0.7f, 2.0f});
    b.Add(*box, {0.f, 1.9f, -0.3f}, {}, {1.6f, 0.12f, 1.6f});
    b.Add(*box, {0.f, 0.7f, 2.25f}, {}, {1.8f, 0.25f, 0.25f});
    MeshBuilder::Part tyre;
    tyre.SubMesh = 1;
    // A quarter turn about Z swings the cylinder's Y axis onto X, so the wheels stand upright
    // across the car.
    tyre.Rotation = QuatFromEuler({0.f, 0.f, 90.f});
    for (float x : {-1.05f, 1.05f})
        for (float z : {-1.35f, 1.35f}) {
            tyre.Offset = {x, 0.5f, z};
            b.Add(*wheel, tyre);
        }
    return b.Build();
}

}  // namespace

TestSceneObjects BuildTestScene(Scene& scene, const TestSceneOptions& options) {
    TestSceneObjects out;
    RenderWorld& world = RenderWorld::Of(scene);
    // Fog and background share this colour, so distant objects fade into the backdrop without a
    // visible edge.
    const glm::vec4 sky = Rgb(250, 214, 165);
    world.Settings.FogEnabled = true;
    world.Settings.FogColor = sky;
    world.Settings.FogStart = 25.f;
    world.Settings.FogEnd = 80.f;
    world.Settings.BackgroundColor = sky;

    auto sand = Material::Toon("Sand", Rgb(236, 176, 112), Rgb(246, 196, 136), Rgb(214, 150, 92));
    auto asphalt = Material::Toon("Road", Rgb(92, 88, 102), Rgb(110, 106, 120), Rgb(70, 66, 80));
    auto stripe = Material::Toon("Stripe", Rgb(245, 240, 225));
    auto red = Material::Toon("PlayerPaint", Rgb(222, 64, 52));
    auto teal = Material::Toon("EnemyPaint", Rgb(40, 160, 170));
    auto tyre = Material::Toon("Tyre", Rgb(44, 40, 48));
    auto rock = Material::Toon("Rock", Rgb(196, 110, 70));
    auto cactus = Material::Toon("Cactus", Rgb(90, 160, 80));
    auto crate = Material::Toon("Crate", Rgb(230, 180, 60));

    // Lies 0.02 below the road plane; at equal height the two would flicker where they overlap.
    Place(scene, "Ground", Mesh::Plane(400.f, 600.f, "Ground"), {sand}, {0.f, -0.02f, 100.f});
    Place(scene, "Road", Mesh::Plane(14.f, 600.f, "Road"), {asphalt}, {0.f, 0.f, 100.f});
    auto dash = Mesh::Box({0.25f, 0.04f, 2.5f}, "Dash");
    // Starts at two for the ground and the road; the loops and the cars add their own.
    int renderers = 2;
    // The road is 14 wide, so three equal lanes are about 4.67 each and their inner borders fall
    // at plus and minus 2.33. Each row has dashes from z -20 to 94.
    for (float x : {-2.33f, 2.33f})
        for (int i = 0; i < 20; ++i, ++renderers)
            Place(scene, "Dash", dash, {stripe}, {x, 0.01f, -20.f + i * 6.f});

    auto playerBody = CarBody("PlayerCar");
    auto* player = Place(scene, "PlayerCar", playerBody, {red, tyre}, {3.5f, 0.f, 0.f});
    auto* enemy = Place(scene, "EnemyCar", CarBody("EnemyCar"), {teal, tyre}, {-3.5f, 0.f, 3.f});
    if (options.Outline) enemy->SetOutline(true, glm::vec4(1.f, 1.f, 1.f, 1.f), 6.f);
    renderers += 2;
    (void)player;

    // Props stream past on both sides: crates, rocks, cacti.
    auto crateMesh = Mesh::Box({1.4f, 1.4f, 1.4f}, "Crate");
    auto rockMesh = Mesh::Sphere(1.4f, 3, 6, "Rock");
    auto cactusMesh = Mesh::Capsule(0.45f, 3.f, 8, 2, "Cactus");
    auto wedgeMesh = Mesh::Wedge({2.f, 1.2f, 3.f}, "Ramp");
    for (int i = 0; i < options.PropCount; ++i, ++renderers) {
        // Two of three on the far side, where the camera sees them; more props run further up the road.
        float side = (i % 3 == 2) ? 1.f : -1.f;
        // 7 and 12 share no factor, so twelve props in a row get twelve different offsets. They
        // stand 9 to 20 from the centre line, clear of the road edge at 7.
        float x = side * (9.f + static_cast<float>((i * 7) % 12));
        // Integer division moves each group of 24 props on by one 34 unit stretch. For i = 25 the
        // remainder of 132.5 is 30.5, so z is -14 + 30.5 + 34 = 50.5.
        float z = -14.f + std::fmod(static_cast<float>(i) * 5.3f, 34.f) + static_cast<float>(i / 24) * 34.f;
        if (options.PropsInView) {
            // Replaces both coordinates: every prop goes to the negative side, 9 to 53 from the
            // centre line, and z shifts with x.
            x = -9.f - static_cast<float>((i * 7) % 45);
            z = -12.f + std::fmod(static_cast<float>(i) * 3.7f, 30.f) + x * 0.3f;
        }
        float yaw = static_cast<float>((i * 37) % 360);
        // Crates, cacti and ramps are raised by half their height to stand on y 0; rocks sit lower
        // and are partly sunk.
        switch (i % 4) {
            case 0:
                Place(scene, "Crate", crateMesh, {crate}, {x, 0.7f, z}, {0.f, yaw, 0.f});
                break;
            case 1:
                Place(scene, "Rock", rockMesh, {rock}, {x, 0.4f, z}, {0.f, yaw, 0.f});
                break;
            case 2:
                Place(scene, "Cactus", cactusMesh, {cactus}, {x, 1.5f, z});
                break;
            default:
                Place(scene, "Ramp", wedgeMesh, {rock}, {x, 0.6f, z}, {0.f, yaw, 0.f});
                break;
        }
    }
    // Counts mesh renderers only, not the smoke. The defaults give 2 + 40 dashes + 2 cars + 12
    // props = 56.
    out.RendererCount = renderers;

    // Smoke from the enemy's bonnet.
    GameObject* smokeGo = scene.CreateObject("Smoke");
    smokeGo->GetTransform().SetPosition({-3.5f, 1.3f, 4.9f});
    // Turns the object's +Z axis straight up.
    smokeGo->GetTransform().SetEulerAngles({-90.f, 0.f, 0.f});
    auto* smoke = smokeGo->AddComponent<ParticleSystem>();
    smoke->SetMaxParticles(200);
    smoke->SimulationSpace = ParticleSystem::Space::World;
    smoke->RateOverTime = 30.f;
    smoke->StartLifetime = {1.2f, 1.8f};
    smoke->StartSpeed = {1.5f, 2.5f};
    smoke->StartSize = {0.6f, 1.0f};
    smoke->EndSizeScale = 2.2f;
    smoke->StartColor = Rgb(90, 86, 96);
    // Alpha runs from 0.9 to 0, so a puff has faded out when its life ends instead of popping
    // away.
    smoke->SetColorOverLifetime(
        {{0.f, {1.f, 1.f, 1.f, 0.9f}}, {0.6f, {1.2f, 1.2f, 1.2f, 0.6f}}, {1.f, {1.5f, 1.5f, 1.5f, 0.f}}});
    smoke->Drag = 0.5f;
    smoke->Play();
    // 45 steps make 1.5 seconds, about 45 particles at 30 per second, well below the limit of 200.
    for (int i = 0; i < 45; ++i) smoke->Simulate(1.f / 30.f);  // prewarm: one frame already shows a plume
    out.Smoke = smoke;

    GameObject* sun = scene.CreateObject("Sun");
    sun->GetTransform().SetRotation(LookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
    out.Sun = sun->AddComponent<Light>();

    // The game's rig: behind and above the player car, looking across it at the enemy lane.
    GameObject* cam = scene.CreateObject("MainCamera");
    cam->GetTransform().SetPosition({14.f, 8.5f, 0.f});
    // Needs the position set first, as the aim is taken from there.
    cam->GetTransform().LookAt({-2.5f, 0.f, 1.f});
    out.MainCamera = cam->AddComponent<Camera>();
    out.MainCamera->FieldOfView = 50.f;
    out.MainCamera->BackgroundColor = sky;
    return out;
}

}  // namespace lf

/*
 * Times the physics world on invented road scenes: nearest and all-hit ray casts, sphere overlaps,
 * the cursor's two-step aim, and debris falling to rest. The query benches seed the random numbers
 * first, then build the scene, let it settle and draw their rays or points, so the timed loop
 * holds little but world queries. The debris bench instead builds a new scene in each iteration
 * with the timer paused and times the simulation itself. The extra counters show how much the
 * queries found or how many pieces came to rest, so a timing can be read against the work behind
 * it.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointJoint.h"
#include "platform/physics/Rigidbody.h"

namespace {

using lf::LayerMask;

// A few frames so the broadphase trees settle as they do in play.
void Warm(lf::Scene& scene) {
    for (int i = 0; i < 5; ++i) {
        lf::Time::BeginFrame(0.02f);
        scene.Tick();
    }
}

// A road's worth of car parts: 300 boxes in lanes along z, on the cars' layers.
void BuildParts(lf::Scene& scene) {
    const int layers[] = {LayerMask::CarParts, LayerMask::BaseParts, LayerMask::CarDriver};
    // The layers take turns, 100 boxes on each. The nearest-hit and overlap benches each name two
    // of the three in their masks, so a third of the field is there to be filtered out.
    for (int i = 0; i < 300; ++i) {
        lf::GameObject* g = scene.CreateObject("part");
        g->SetLayer(layers[i % 3]);
        g->GetTransform().SetPosition(
            {lf::Random::Range(-6.f, 6.f), lf::Random::Range(0.f, 3.f), lf::Random::Range(0.f, 60.f)});
        g->GetTransform().SetEulerAngles({0.f, lf::Random::Range(0.f, 360.f), 0.f});
        g->AddComponent<lf::BoxCollider>()->SetSize(
            {lf::Random::Range(0.3f, 1.5f), lf::Random::Range(0.3f, 1.f), lf::Random::Range(0.3f, 1.5f)});
    }
}

struct Ray {
    glm::vec3 origin, dir;
};

// Aiming rays: from behind the cars towards random points among them.
std::vector<Ray> AimRays(int n) {
    std::vector<Ray> rays(n);
    for (Ray& r : rays) {
        r.origin = {lf::Random::Range(-2.f, 2.f), 4.f, -10.f};
        const glm::vec3 target{lf::Random::Range(-6.f, 6.f), lf::Random::Range(0.f, 3.f),
                               lf::Random::Range(0.f, 60.f)};
        // Unit length, so a cast's reach is in scene units. Targets lie at least 10 units ahead in
        // z, so the vector being normalised is never zero, and at most about 70.6 away (8 across,
        // 4 down, 70 ahead), inside the 100 the benches cast.
        r.dir = glm::normalize(target - r.origin);
    }
    return rays;
}

// One car as the game builds it: a kinematic case on Default a little inside the shell, a
// trigger box around it, parts on their own kinematic bodies and a crew of kinematic ragdoll
// bones (capsules joined at points).
void BuildCar(lf::Scene& scene, glm::vec3 at, int partLayer) {
    lf::GameObject* root = scene.CreateObject("car");
    root->GetTransform().SetPosition(at);
    lf::GameObject* shell = root->CreateChild("case");
    shell->GetTransform().SetLocalPosition({0.f, 0.8f, 0.f});
    // Comes to 1.44 x 0.96 x 3.2, inside the 1.8 x 1.2 x 4 trigger box that shares its centre.
    shell->AddComponent<lf::BoxCollider>()->SetSize(glm::vec3(1.8f, 1.2f, 4.f) * 0.8f);
    shell->AddComponent<lf::Rigidbody>()->SetKinematic(true);
    lf::GameObject* pushBox = root->CreateChild("CarBox");
    pushBox->GetTransform().SetLocalPosition({0.f, 0.8f, 0.f});
    auto* trigger = pushBox->AddComponent<lf::BoxCollider>();
    trigger->SetSize({1.8f, 1.2f, 4.f});
    trigger->SetTrigger(true);
    for (int i = 0; i < 14; ++i) {
        lf::GameObject* part = root->CreateChild("part");
        part->SetLayer(partLayer);
        const float side = i % 2 ? 0.9f : -0.9f;
        // The first twelve parts form two side rows: an even index goes left, the next odd one
        // right, and the integer division gives both the same z. Parts 0 and 1 sit at -1.8, parts
        // 10 and 11 at 1.2. The parts from 12 on go to the middle, higher up.
        part->GetTransform().SetLocalPosition(
            {i < 12 ? side : 0.f, i < 12 ? 0.9f : 1.45f, -1.8f + 0.6f * static_cast<float>(i % 12 / 2)});
        part->AddComponent<lf::BoxCollider>()->SetSize({0.2f, 0.5f, 0.55f});
        part->AddComponent<lf::Rigidbody>()->SetKinematic(true);
    }
    for (int c = 0; c < 2; ++c) {
        std::vector<lf::Rigidbody*> bones;
        for (int b = 0; b < 11; ++b) {
            lf::GameObject* bone = root->CreateChild("bone");
            bone->SetLayer(LayerMask::CarDriver);
            // Bones climb 0.08 at a time from 1.6 to 2.4 while x swings 0.1 either side of the
            // crew member's own line. The first member sits at x -0.4, z -0.6, the second at x
            // 0.4, z 0.3.
            bone->GetTransform().SetLocalPosition({(c ? 0.4f : -0.4f) + 0.1f * static_cast<float>(b % 3 - 1),
                                                   1.6f + 0.08f * static_cast<float>(b),
                                                   static_cast<float>(c) * 0.9f - 0.6f});
            auto* capsule = bone->AddComponent<lf::CapsuleCollider>();
            capsule->SetRadius(0.08f);
            capsule->SetHeight(0.3f);
            auto* body = bone->AddComponent<lf::Rigidbody>();
            body->SetKinematic(true);
            // The joints form a star, not a chain: the first bone has none and each of the other
            // ten is tied to it, which makes 20 joints per car.
            if (!bones.empty()) bone->AddComponent<lf::PointJoint>()->SetConnectedBody(bones.front());
            bones.push_back(body);
        }
    }
}

// A fight as the aim sees it: the player car and an enemy side by side on the road, props along
// the road, the floor, and 50 pieces lying about.
void BuildBattle(lf::Scene& scene) {
    lf::GameObject* floor = scene.CreateObject("floor");
    floor->SetLayer(LayerMask::Floor);
    floor->GetTransform().SetPosition({0, -0.5f, 30});
    floor->AddComponent<lf::BoxCollider>()->SetSize({12, 1, 120});
    for (int i = 0; i < 20; ++i) {
        lf::GameObject* prop = scene.CreateObject("prop");
        prop->GetTransform().SetPosition({i % 2 ? 7.f : -7.f, 1.f, 3.f * static_cast<float>(i)});
        prop->AddComponent<lf::BoxCollider>()->SetSize({1, 2, 1});
    }
    // With trigger boxes 1.8 wide, the cars leave a gap from x -0.7 to 0.7. The part layers differ
    // on purpose for the aim: its mask names CarParts but not CarPartsPlayer, so rays pass through
    // the player's own parts and stop at the enemy's. Both crews are on CarDriver and can be hit.
    BuildCar(scene, {-1.6f, 0.f, 20.f}, LayerMask::CarPartsPlayer);
    BuildCar(scene, {1.6f, 0.f, 21.f}, LayerMask::CarParts);
    for (int i = 0; i < 50; ++i) {
        lf::GameObject* piece = scene.CreateObject("piece");
        piece->SetLayer(LayerMask::CarPartsDroped);
        // Half the piece's 0.3 height, so it starts lying on the floor, whose top is at y 0.
        piece->GetTransform().SetPosition(
            {lf::Random::Range(-5.f, 5.f), 0.15f, lf::Random::Range(0.f, 18.f)});
        piece->AddComponent<lf::BoxCollider>()->SetSize({0.6f, 0.3f, 0.8f});
        piece->AddComponent<lf::Rigidbody>()->SetMass(2.f);
    }
}

// Puts the process-wide log, clock and random state into a known condition. Only the constructor
// matters, and it has to run before the first random draw: the fixed seed is what gives a bench
// the same layout and the same rays from one run to the next.
class Quiet {
public:
    Quiet() {
        lf::Log::SetEchoToStderr(false);
        lf::Time::Reset();
        lf::Random::InitState(7);
    }
};

void BM_Raycast10kNearest(benchmark::State& state) {
    Quiet quiet;
    lf::Scene scene("bench");
    lf::PhysicsWorld& world = lf::PhysicsWorld::Install(scene);
    BuildParts(scene);
    Warm(scene);
    const std::vector<Ray> rays = AimRays(10000);
    const int mask = LayerMask::GetMask({"CarParts", "CarDriver"});
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            lf::RaycastHit hit;
            // The result counts as 0 or 1, so the sum is the number of rays that met something. It
            // runs on over all iterations, which is why the rate below divides by iterations as
            // well as rays.
            hits += world.Raycast(r.origin, r.dir, 100.f, mask, hit);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hitRate"] = static_cast<double>(hits) / (state.iterations() * 10000.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Raycast10kNearest)->Unit(benchmark::kMillisecond);

void BM_Raycast10kAllHits(benchmark::State& state) {
    Quiet quiet;
    lf::Scene scene("bench");
    lf::PhysicsWorld& world = lf::PhysicsWorld::Install(scene);
    BuildParts(scene);
    Warm(scene);
    const std::vector<Ray> rays = AimRays(10000);
    std::vector<lf::RaycastHit> hits;
    // One buffer serves all the rays, with room made up front so that growing it stays out of the
    // timings as long as a ray has no more than 64 hits.
    hits.reserve(64);
    long total = 0;
    for (auto _ : state) {
        for (const Ray& r : rays)
            total += world.RaycastAll(r.origin, r.dir, 100.f, LayerMask::AllLayers, hits);
    }
    benchmark::DoNotOptimize(total);
    state.counters["hitsPerRay"] = static_cast<double>(total) / (state.iterations() * 10000.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Raycast10kAllHits)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere10k(benchmark::State& state) {
    Quiet quiet;
    lf::Scene scene("bench");
    lf::PhysicsWorld& world = lf::PhysicsWorld::Install(scene);
    BuildParts(scene);
    Warm(scene);
    std::vector<glm::vec3> centres(10000);
    // Centres come from the same volume as the boxes' positions, so queries land among them and
    // not in empty space.
    for (glm::vec3& c : centres)
        c = {lf::Random::Range(-6.f, 6.f), lf::Random::Range(0.f, 3.f), lf::Random::Range(0.f, 60.f)};
    std::vector<lf::Collider*> found;
    found.reserve(64);
    long total = 0;
    const int mask = LayerMask::GetMask({"BaseParts", "CarDriver"});
    for (auto _ : state) {
        for (const glm::vec3& c : centres) total += world.OverlapSphere(c, 2.f, mask, found);
    }
    benchmark::DoNotOptimize(total);
    state.counters["foundPerQuery"] = static_cast<double>(total) / (state.iterations() * 10000.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_OverlapSphere10k)->Unit(benchmark::kMillisecond);

// 500 aims as the cursor makes them: a ray from the camera behind the player car picks a point
// on or around the enemy, a second one from the player's muzzle finds what a bullet meets first.
void BM_AimRays500(benchmark::State& state) {
    Quiet quiet;
    lf::Scene scene("bench");
    scene.MakeActive();
    lf::PhysicsWorld& world = lf::PhysicsWorld::Install(scene);
    BuildBattle(scene);
    Warm(scene);
    const glm::vec3 camera{0.f, 6.f, 11.f};
    const glm::vec3 muzzle{-1.6f, 2.1f, 20.5f};
    std::vector<glm::vec3> targets(500);
    // Reaches about half a unit beyond the enemy's 1.8 x 4 outline, which covers x 0.7 to 2.5 and
    // z 19 to 23, so some aims go past the car and meet the floor or nothing.
    for (glm::vec3& t : targets)
        t = {lf::Random::Range(0.2f, 3.f), lf::Random::Range(0.f, 2.2f), lf::Random::Range(18.5f, 23.5f)};
    const int mask = LayerMask::GetMask({"CarParts", "CarDriver", "Floor"});
    int found = 0;
    for (auto _ : state) {
        for (const glm::vec3& t : targets) {
            lf::RaycastHit first, second;
            // With no point picked there is nothing to shoot at, so the second cast is skipped.
            // The hit rate therefore counts aims where both casts met something, and an iteration
            // may make fewer than 1000 casts.
            if (!world.Raycast(camera, t - camera, 50.f, mask, first)) continue;
            found += world.Raycast(muzzle, first.Point - muzzle, 50.f, mask, second);
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["hitRate"] = static_cast<double>(found) / (state.iterations() * 500.0);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_AimRays500)->Unit(benchmark::kMicrosecond);

// 200 pieces shot off at once fall through the cars onto the floor and settle: 10 simulated
// seconds at the fixed step. range(0) = 1 puts them on Default instead, where they also hit each
// other and the car parts.
void BM_Debris200For10s(benchmark::State& state) {
    Quiet quiet;
    const bool collideEachOther = state.range(0) != 0;
    int sleeping = 0;
    for (auto _ : state) {
        // Building and tearing down stay off the clock. Each iteration needs a new scene because
        // the last one ended with its pieces settled. The random numbers are not seeded again
        // here, so successive iterations throw the pieces differently.
        state.PauseTiming();
        auto scene = std::make_unique<lf::Scene>("bench");
        scene->MakeActive();
        lf::Time::Reset();
        lf::PhysicsWorld::Install(*scene);
        BuildParts(*scene);
        lf::GameObject* floor = scene->CreateObject("floor");
        floor->SetLayer(LayerMask::Floor);
        floor->GetTransform().SetPosition({0, -0.5f, 30});
        floor->AddComponent<lf::BoxCollider>()->SetSize({40, 1, 100});
        std::vector<lf::Rigidbody*> pieces;
        for (int i = 0; i < 200; ++i) {
            lf::GameObject* g = scene->CreateObject("piece");
            g->SetLayer(collideEachOther ? LayerMask::Default : LayerMask::CarPartsDroped);
            g->GetTransform().SetPosition(
                {lf::Random::Range(-5.f, 5.f), lf::Random::Range(2.f, 6.f), lf::Random::Range(0.f, 60.f)});
            g->GetTransform().SetEulerAngles(
                {lf::Random::Range(0.f, 360.f), lf::Random::Range(0.f, 360.f), 0.f});
            // Half the pieces are boxes and half are six-point meshes, so both kinds of shape
            // weigh equally in the result.
            if (i % 2) {
                g->AddComponent<lf::BoxCollider>()->SetSize({0.6f, 0.3f, 0.4f});
            } else {
                g->AddComponent<lf::MeshCollider>()->SetPoints({{-0.3f, -0.15f, -0.3f},
                                                                {0.3f, -0.15f, -0.3f},
                                                                {-0.3f, -0.15f, 0.3f},
                                                                {0.3f, -0.15f, 0.3f},
                                                                {0.f, 0.25f, 0.f},
                                                                {0.1f, 0.2f, 0.2f}});
            }
            auto* rb = g->AddComponent<lf::Rigidbody>();
            rb->SetInterpolation(lf::RigidbodyInterpolation::Interpolate);
            pieces.push_back(rb);
        }
        // Runs the waiting Starts now, before the pieces are pushed and while the timer is still
        // paused, so the first timed tick does not pay for them.
        scene->RunPendingStarts();
        // A change of velocity, so the launch speed does not depend on a piece's mass: upwards at
        // 2 to 6, sideways up to 3 on each axis.
        for (lf::Rigidbody* rb : pieces)
            rb->AddForce(
                {lf::Random::Range(-3.f, 3.f), lf::Random::Range(2.f, 6.f), lf::Random::Range(-3.f, 3.f)},
                lf::ForceMode::VelocityChange);
        state.ResumeTiming();

        for (int step = 0; step < 500; ++step) {
            lf::Time::BeginFrame(0.02f);
            scene->Tick();
        }

        state.PauseTiming();
        // Starts from zero each time, so the counter reports the last iteration alone and not a
        // sum.
        sleeping = 0;
        for (lf::Rigidbody* rb : pieces) sleeping += rb->IsSleeping();
        // The pieces belong to the scene, so their sleep state has to be read before this; the
        // pointers in the list are dead afterwards.
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["asleepAtEnd"] = sleeping;
    state.SetItemsProcessed(state.iterations() * 500);  // fixed steps
}
BENCHMARK(BM_Debris200For10s)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

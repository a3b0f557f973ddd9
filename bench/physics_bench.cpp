#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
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
        r.dir = glm::normalize(target - r.origin);
    }
    return rays;
}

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

// 200 pieces shot off at once fall through the cars onto the floor and settle: 10 simulated
// seconds at the fixed step. range(0) = 1 puts them on Default instead, where they also hit each
// other and the car parts.
void BM_Debris200For10s(benchmark::State& state) {
    Quiet quiet;
    const bool collideEachOther = state.range(0) != 0;
    int sleeping = 0;
    for (auto _ : state) {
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
        scene->RunPendingStarts();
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
        sleeping = 0;
        for (lf::Rigidbody* rb : pieces) sleeping += rb->IsSleeping();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["asleepAtEnd"] = sleeping;
    state.SetItemsProcessed(state.iterations() * 500);  // fixed steps
}
BENCHMARK(BM_Debris200For10s)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

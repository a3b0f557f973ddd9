/*
 * Times one frame of component updates: the scene is filled once before the timed loop, and each
 * iteration then moves the clock on by a sixtieth of a second and ticks the scene.
 */
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

class Spinner : public lf::Component {
public:
    float angle = 0.f;

protected:
    void Update() override { angle += lf::Time::DeltaTime() * 90.f; }
};

class Idle : public lf::Component {};

// One frame of a scene holding 10,000 updating components (and as many idle ones,
// which must cost nothing).
void BM_UpdateTenThousandComponents(benchmark::State& state) {
    lf::Log::SetEchoToStderr(false);
    lf::Time::Reset();
    lf::Scene scene("bench");
    for (int i = 0; i < 10000; ++i) {
        lf::GameObject* go = scene.CreateObject("o");
        go->AddComponent<Spinner>();
        go->AddComponent<Idle>();
    }
    for (auto _ : state) {
        lf::Time::BeginFrame(1.f / 60.f);
        scene.Tick();
    }
    // Items are the Spinner updates alone; the Idle components are left out, so the rate is per
    // updating component.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_UpdateTenThousandComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

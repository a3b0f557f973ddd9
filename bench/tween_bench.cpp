/*
 * Measures what a thousand running tweens cost per frame, first by stepping the tween service
 * directly and then through a full scene tick. Both benchmarks install the service on a fresh
 * active scene, populate it before timing starts and advance time by a fixed sixtieth of a second.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenService.h"

namespace lf {
namespace {

constexpr int LiveTweens = 1000;

// 1,000 objects, each with an endless yoyo move of its own length.
void Populate(Scene& scene, TweenService& tweens) {
    tweens.Reserve(LiveTweens);
    for (int i = 0; i < LiveTweens; ++i) {
        GameObject* o = scene.CreateObject("mover");
        // Integer division lays the objects out in rows of ten: i = 237 gives x = 7 and z = 23.
        o->GetTransform().SetLocalPosition({static_cast<float>(i % 10), 0.f, static_cast<float>(i / 10)});
        // Lengths run from 0.5 s to 1.499 s, so the tweens drift apart instead of all turning
        // round in the same frame.
        tweens.LocalMove(o, {static_cast<float>(i % 10), 2.f, static_cast<float>(i / 10)}, 0.5f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
}

void BM_TweenServiceStep(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Time::Reset();
    Scene scene("Bench");
    scene.MakeActive();
    TweenService& tweens = TweenService::Install(scene);
    Populate(scene, tweens);
    for (auto _ : state) {
        Time::BeginFrame(1.f / 60.f);
        tweens.Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
    }
    state.SetItemsProcessed(state.iterations() * LiveTweens);
    // The endless loops should keep this equal to LiveTweens; a lower number means the items count
    // above overstates the work.
    state.counters["live"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenServiceStep);

// The same through a whole scene frame (start list, update lists, routines, fixed steps, destroy queue).
void BM_SceneTickWithTweens(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Time::Reset();
    Scene scene("Bench");
    scene.MakeActive();
    TweenService& tweens = TweenService::Install(scene);
    Populate(scene, tweens);
    for (auto _ : state) {
        Time::BeginFrame(1.f / 60.f);
        scene.Tick();
    }
    state.SetItemsProcessed(state.iterations() * LiveTweens);
}
BENCHMARK(BM_SceneTickWithTweens);

}  // namespace
}  // namespace lf

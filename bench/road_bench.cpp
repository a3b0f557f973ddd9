// Frame cost of the road in steady play: a generator with its segments and a level's cars
// running on it, including the segment spawns and removals as the cars move on.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/road/LaneRunner.h"
#include "platform/road/TrackGenerator.h"

namespace {

void BM_RoadFrame(benchmark::State& state) {
    lf::Log::SetEchoToStderr(false);
    lf::Time::Reset();
    lf::Scene scene("bench");
    scene.MakeActive();
    auto* gen = scene.CreateObject("Generator")->AddComponent<lf::TrackGenerator>();
    lf::Template<lf::RoadSegment> piece("Straight", [](lf::GameObject* root) {
        auto* s = root->AddComponent<lf::RoadSegment>();
        s->Length = 60.f;
        for (int i = 0; i < 8; ++i) root->GetScene()->CreateObject("prop", root);
        return s;
    });
    gen->Levels = {lf::TrackLevel{"Bench", {{"Level", {piece, piece}, true}}}};
    gen->StartFromLevel(0);
    const int cars = static_cast<int>(state.range(0));
    for (int i = 0; i < cars; ++i) {
        auto* r = scene.CreateObject("Car")->AddComponent<lf::LaneRunner>();
        r->FollowSpeed = 20.f;
        r->X = static_cast<float>(i % 3) * 3.f - 3.f;
        r->StartRun();
    }
    for (auto _ : state) {
        lf::Time::BeginFrame(1.f / 60.f);
        scene.Tick();
    }
    state.SetItemsProcessed(state.iterations() * cars);
}
BENCHMARK(BM_RoadFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

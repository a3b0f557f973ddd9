#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/audio/MusicSynth.h"
#include "content/audio/SoundSynth.h"
#include "platform/audio/MusicFilter.h"

namespace {

// Making every effect at a 48 kHz device: what the sound device's loader does at start-up.
void BM_SynthesiseEffects(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const std::string& key : lf::SoundSynth::Keys()) {
            for (const lf::SynthClip& clip : lf::SoundSynth::Clips(key)) {
                if (!clip.music) samples += lf::SoundSynth::Render(clip.name, 48000).size();
            }
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

// One music track, made when a level first asks for it.
void BM_SynthesiseOneTrack(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(lf::SoundSynth::Render("KZmusic3", lf::MusicSynth::SampleRate));
}
BENCHMARK(BM_SynthesiseOneTrack)->Unit(benchmark::kMillisecond);

// One device block of music on the audio thread: resample at slow-motion pitch plus low-pass.
void BM_MusicFilterBlock(benchmark::State& state) {
    std::vector<float> track(32000 * 8);
    for (size_t i = 0; i < track.size(); ++i) track[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    lf::MusicFilter filter(48000);
    filter.SetSource(track.data(), track.size(), 32000, true);
    filter.SetPitch(0.7f);
    filter.SetCutoff(700.f);
    std::vector<float> block(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        filter.Render(block.data(), block.size());
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MusicFilterBlock)->Arg(512);

}  // namespace

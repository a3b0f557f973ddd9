// Cost of flushing the preferences store, which the game does on every coin change.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
    return fs::temp_directory_path() / ("lf_prefs_bench_" + std::to_string(::getpid()));
}

// About 20 KB on disk: a few dozen counters and switches, and JSON texts like the stored records.
void Fill(lf::PrefsStore& store) {
    for (int i = 0; i < 40; ++i) store.SetInt("INT_KEY_" + std::to_string(i), i * 1237);
    for (int i = 0; i < 40; ++i)
        store.SetFloat("FLOAT_KEY_" + std::to_string(i), static_cast<float>(i) / 7.f);
    std::string record =
        R"({"MaxHealth":300.0,"MaxArmor":300.0,"nextLevelWithBoosters":false,"addToHp":0,)"
        R"("CurrentHealth":212.5,"CurrentArmor":60.0,"currentBoosters":{"Machinegun":0,"Pulse":30}})";
    for (int i = 0; i < 46; ++i) store.SetString("STRING_KEY_" + std::to_string(i), record + record);
}

void BM_PrefsSave(benchmark::State& state) {
    lf::Log::SetEchoToStderr(false);
    const fs::path dir = BenchDir();
    lf::PrefsStore store;
    store.Open(dir);
    Fill(store);
    for (auto _ : state) {
        store.MarkDirty();
        if (!store.Save()) state.SkipWithError("save failed");
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(store.FilePath()));
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond);

// The dirty flag makes a save with no change free.
void BM_PrefsSaveUnchanged(benchmark::State& state) {
    const fs::path dir = BenchDir();
    lf::PrefsStore store;
    store.Open(dir);
    Fill(store);
    store.Save();
    for (auto _ : state) benchmark::DoNotOptimize(store.Save());
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSaveUnchanged);

void BM_PrefsOpen(benchmark::State& state) {
    const fs::path dir = BenchDir();
    {
        lf::PrefsStore store;
        store.Open(dir);
        Fill(store);
        store.Save();
    }
    for (auto _ : state) {
        lf::PrefsStore store;
        benchmark::DoNotOptimize(store.Open(dir));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);

// Opening a store of N int keys: the time per key stays flat as N grows.
void BM_PrefsOpenKeys(benchmark::State& state) {
    const fs::path dir = BenchDir();
    const auto n = static_cast<int>(state.range(0));
    {
        lf::PrefsStore store;
        store.Open(dir);
        for (int i = 0; i < n; ++i) store.SetInt("KEY_" + std::to_string(i), i);
        store.Save();
    }
    for (auto _ : state) {
        lf::PrefsStore store;
        benchmark::DoNotOptimize(store.Open(dir));
    }
    state.SetItemsProcessed(state.iterations() * n);
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsOpenKeys)->Arg(25000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

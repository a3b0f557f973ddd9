/*
 * Times the costly parts of the UI: filling glyph atlases at several pixel sizes, building the
 * sprite atlas, and running geometry and pointer queries on a fixed tree of widgets. The atlas
 * benchmarks rebuild their atlas in each iteration, since a reused one would already hold its
 * glyphs. The geometry and hit test benchmarks each build their own Hud before the timed loop, so
 * tree setup stays out of the result.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "content/ui/UiSprites.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIInputDispatcher.h"
#include "platform/ui/UIRenderer.h"

namespace lf {
namespace {

// One glyph atlas of DejaVu Sans Bold opened and filled with the glyphs of a menu's texts.
void BM_GlyphAtlasMenuTexts(benchmark::State& state) {
    const int px = static_cast<int>(state.range(0));
    const std::string path = FontAtlas::DefaultFontPath();
    for (auto _ : state) {
        auto atlas = FontAtlas::Build(path, px);
        if (!atlas) {
            state.SkipWithError("font not found");
            return;
        }
        // Measuring the line is what makes the atlas render these glyphs; without it the loop
        // would time little more than opening the font.
        benchmark::DoNotOptimize(atlas->MeasureLine("LANEFIRE TAP TO PLAY LEVEL 1234567890"));
    }
}
BENCHMARK(BM_GlyphAtlasMenuTexts)->Arg(24)->Arg(48)->Arg(88)->Unit(benchmark::kMillisecond);

// Every glyph the atlas covers, as the atlases were built before glyphs were rendered on first use.
void BM_GlyphAtlasEveryGlyph(benchmark::State& state) {
    const int px = static_cast<int>(state.range(0));
    const std::string path = FontAtlas::DefaultFontPath();
    for (auto _ : state) {
        auto atlas = FontAtlas::Build(path, px);
        if (!atlas) {
            state.SkipWithError("font not found");
            return;
        }
        // Asks for 1,248 code points, 32 to 1279. Those the font lacks still cost a lookup, so the
        // glyph counter below can be smaller.
        for (uint32_t c = 32; c < 0x500; ++c) benchmark::DoNotOptimize(atlas->Find(c));
        // Both counters are overwritten in each iteration, so the last atlas supplies the reported
        // values.
        state.counters["glyphs"] = static_cast<double>(atlas->GlyphCount());
        state.counters["texture MB"] = static_cast<double>(atlas->Texture().pixels.size()) / 1e6;
    }
}
BENCHMARK(BM_GlyphAtlasEveryGlyph)->Arg(24)->Arg(48)->Arg(88)->Unit(benchmark::kMillisecond);

void BM_UiSpriteAtlasBuild(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(UiSprites::BuildAtlas());
}
BENCHMARK(BM_UiSpriteAtlasBuild)->Unit(benchmark::kMillisecond);

// A HUD-sized tree: 60 images and 20 labels; geometry per frame and one hit test.
struct Hud {
    Scene scene{"Bench"};
    Canvas* canvas;
    UIInputDispatcher* dispatcher;
    // Built by its initialiser, before the constructor body runs, because the images look up their
    // sprite in it there.
    std::unique_ptr<SpriteAtlas> atlas = UiSprites::BuildAtlas();
    Hud() {
        Log::SetEchoToStderr(false);
        GameObject* root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        dispatcher = root->AddComponent<UIInputDispatcher>();
        for (int i = 0; i < 80; ++i) {
            GameObject* go = scene.CreateObject("e", root);
            // Eight columns 120 apart and ten rows 180 apart: i = 13 is column 5, row 1, at (660,
            // 280). At 110 wide, neighbours in a row keep a gap of 10 and don't overlap.
            go->AddComponent<RectTransform>()->Set(
                {0, 0}, {0, 0}, {0.5f, 0.5f}, {60.f + (i % 8) * 120.f, 100.f + (i / 8) * 180.f}, {110, 110});
            // Every fourth element is a label, which gives 20 labels among the 80 and mixes text
            // with sprites in tree order.
            if (i % 4 == 3) {
                auto* l = go->AddComponent<Label>();
                l->Text = "x 1250";
                l->FontSize = 40;
            } else {
                go->AddComponent<Image>()->SetSprite(atlas->Find("IconCoin"));
            }
        }
    }
};

void BM_UiGeometry(benchmark::State& state) {
    Hud hud;
    UIRenderer renderer;
    renderer.SetDefaultAtlas(hud.atlas.get());
    renderer.BuildGeometry(*hud.canvas);  // glyph atlas built here, once
    for (auto _ : state) {
        // Nothing in the tree changes between iterations, so this times a rebuild from unchanged
        // input with the glyphs already in place.
        renderer.BuildGeometry(*hud.canvas);
        benchmark::DoNotOptimize(renderer.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(renderer.Vertices().size());
}
BENCHMARK(BM_UiGeometry)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) benchmark::DoNotOptimize(hud.dispatcher->IsPointerOverUI({270.f, 480.f}));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

// Frame cost of the 3D pass at 540x960. Run with SDL_VIDEODRIVER=offscreen for llvmpipe
// without a display. Each frame ends with glFinish so the GPU (or rasteriser threads) work is
// inside the measured time, the same for the empty baseline and the scenes.
#include <epoxy/gl.h>

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/TestScene.h"
#include "platform/render/Window.h"

namespace {

struct Gl {
    std::unique_ptr<lf::Window> window;
    std::unique_ptr<lf::Renderer> renderer;
};

Gl& Context() {
    static Gl gl = [] {
        lf::Log::SetEchoToStderr(false);
        Gl g;
        lf::WindowOptions o;
        o.Hidden = true;
        o.VSync = false;
        o.FrameCap = 0;
        g.window = lf::Window::Create(o);
        if (g.window) g.renderer = lf::Renderer::Create();
        return g;
    }();
    return gl;
}

void BM_EmptyFrame(benchmark::State& state) {
    Gl& gl = Context();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    const lf::ViewportRect vp = gl.window->GameViewport();
    for (auto _ : state) {
        gl.window->ClearBars();
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.X, vp.Y, vp.Width, vp.Height);
        glClearColor(0.9f, 0.8f, 0.6f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.window->Swap();
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// Scene tick (particles) + render + swap. Args: props beside the road; 1 = all of them in view.
void BM_TestSceneFrame(benchmark::State& state) {
    Gl& gl = Context();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    lf::Time::Reset();
    lf::Scene scene("Bench");
    scene.MakeActive();
    lf::TestSceneOptions options;
    options.PropCount = static_cast<int>(state.range(0));
    options.PropsInView = state.range(1) != 0;
    lf::TestSceneObjects objects = lf::BuildTestScene(scene, options);
    scene.RunPendingStarts();
    for (auto _ : state) {
        lf::Time::BeginFrame(1.f / 60.f);
        scene.Tick();
        gl.renderer->Render(*gl.window, scene);
        gl.window->Swap();
        glFinish();
    }
    const lf::Renderer::Stats& s = gl.renderer->LastStats();
    state.counters["renderers"] = objects.RendererCount;
    state.counters["visible"] = s.Visible;
    state.counters["batches"] = s.Batches;
    state.counters["draws"] = s.DrawCalls;
    state.counters["tris"] = s.Triangles;
    state.counters["particles"] = s.Particles;
}
BENCHMARK(BM_TestSceneFrame)
    ->Args({12, 0})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

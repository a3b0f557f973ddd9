/*
 * Drives a SceneManager frame by frame until a frame limit, a ShouldStop answer or, with a window,
 * a quit request ends the run. Both variants advance a frame in the same order: hook, clock,
 * publisher service, gestures, scenes, hook. The headless one does so with a constant step and no
 * drawing, while the windowed one wraps it in event polling, pausing, rendering and screenshots.
 * Progress is saved when either loop ends, and also when the window loses focus.
 */
#include <epoxy/gl.h>  // before any SDL header

#include "platform/app/GameLoop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Gestures.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/scenes/SceneManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRenderer.h"

namespace lf {

int GameLoop::Run(SceneManager& scenes) {
    return options.headless ? RunHeadless(scenes) : RunWindowed(scenes);
}

void GameLoop::SaveProgress() {
    if (PrefsStore::Instance().IsOpen()) PrefsStore::Instance().Save();
}

int GameLoop::RunHeadless(SceneManager& scenes) {
    // Zero counts as unset here: 0 and -1 both give 600 frames, which at the default step of 1/60
    // is 10 simulated seconds.
    const int frames = options.frames > 0 ? options.frames : 600;
    const float dt = options.fixedDt > 0.f ? options.fixedDt : 1.f / 60.f;
    Gestures* gestures = Gestures::Instance();
    const auto start = std::chrono::steady_clock::now();
    int ran = 0;
    while (ran < frames) {
        if (BeforeFrame) BeforeFrame();
        Time::BeginFrame(dt);
        PublisherSdk::Get().Tick(dt);
        if (gestures) gestures->EndFrame();
        scenes.Tick();
        // Counted before ShouldStop is asked, so the report includes the frame that ended the run.
        ++ran;
        if (AfterFrame) AfterFrame();
        if (ShouldStop && ShouldStop()) break;
    }
    SaveProgress();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("headless: %d frames, %.2f simulated s, %.3f wall s, scene %s\n", ran, Time::TimeSinceStart(), wall,
                scenes.CurrentSceneName().c_str());
    return 0;
}

int GameLoop::RunWindowed(SceneManager& scenes) {
    WindowOptions wo;
    wo.Width = options.windowWidth;
    wo.Height = options.windowHeight;
    wo.VSync = options.vsync && options.screenshot.empty();
    wo.FrameCap = options.screenshot.empty() ? options.fps : 0;
    std::unique_ptr<Window> window = Window::Create(wo);
    if (!window) {
        Log::Error("No window could be opened; try --headless");
        return 1;
    }
    std::unique_ptr<Renderer> renderer = Renderer::Create();
    if (!renderer) return 1;
    UIRenderer ui;
    Gestures* gestures = Gestures::Instance();
    if (gestures) gestures->SetScreenSize(window->WindowSize().x, window->WindowSize().y);

    // F12 saves the next frame into the data folder.
    bool screenshotKey = false;
    Subscription screenshotSub;
    if (gestures) screenshotSub = gestures->OnScreenshotKey.Subscribe([&screenshotKey] { screenshotKey = true; });

    const int frames = options.frames;
    bool paused = false;
    auto last = std::chrono::steady_clock::now();
    // The canvases are found once per loaded scene (every scene builds its canvases up front), not
    // by walking the whole tree each frame.
    std::vector<Canvas*> found;
    std::vector<Ref<Canvas>> canvases;
    // Starts true because a scene loaded before the subscription below would not be reported to
    // it.
    bool canvasesStale = true;
    Subscription sceneLoaded = scenes.OnSceneLoaded.Subscribe([&canvasesStale](Scene&) { canvasesStale = true; });
    int exitCode = 0;
    // -1 loops without a limit and 0 runs no frame; paused passes count towards the limit too.
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        for (const SDL_Event& e : window->PollEvents())
            if (gestures) gestures->Feed(e);
        if (window->QuitRequested()) break;
        if (window->FocusLost()) SaveProgress();
        // A screenshot run goes on without focus, or its picture could show a scene that never
        // advanced.
        paused = !window->HasFocus() && options.screenshot.empty();

        auto now = std::chrono::steady_clock::now();
        float real = std::chrono::duration<float>(now - last).count();
        // Moved on in paused passes too: after 30 s without focus, the next step covers one pass
        // of the loop, not 30 s.
        last = now;
        float dt = options.fixedDt > 0.f ? options.fixedDt : real;
        if (!paused) {
            if (BeforeFrame) BeforeFrame();
            Time::BeginFrame(dt);
            PublisherSdk::Get().Tick(dt);
            if (gestures) gestures->EndFrame();
            scenes.Tick();
            if (AfterFrame) AfterFrame();
        }

        // Fetched after the tick, which may have carried out a pending scene load; an earlier
        // pointer could be stale.
        Scene* scene = scenes.CurrentScene();
        if (scene) {
            renderer->Render(*window, *scene);
            ViewportRect vp = renderer->LastViewport();
            if (canvasesStale) {
                found.clear();
                scene->Root()->GetComponentsInChildren<Canvas>(found, true);
                canvases.assign(found.begin(), found.end());
                canvasesStale = false;
            }
            for (const Ref<Canvas>& ref : canvases) {
                Canvas* c = ref.Get();
                // Checked on each frame, so a collected canvas can be switched on or off without a
                // new search.
                if (!c || !c->IsActiveAndEnabled()) continue;
                UiViewport uv{static_cast<float>(vp.X), static_cast<float>(vp.Y), static_cast<float>(vp.Width),
                              static_cast<float>(vp.Height)};
                c->SetViewport(uv);
                ui.Draw(*c, uv);
            }
        }
        // Frames count from 0: with a limit of 3 the last one is frame 2. Both kinds of screenshot
        // come before the swap, after which the back buffer's content is undefined.
        const bool lastFrame = frames > 0 && frame == frames - 1;
        if (lastFrame && !options.screenshot.empty()) {
            if (!Screenshot::Save(options.screenshot, window->GameViewport())) exitCode = 1;
        }
        if (screenshotKey) {
            screenshotKey = false;
            auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
            auto path = PrefsStore::Instance().DataDir() / ("screenshot-" + std::to_string(stamp) + ".png");
            Screenshot::Save(path.string(), window->GameViewport());
        }
        window->Swap();
        if (ShouldStop && ShouldStop()) break;
    }
    ui.ReleaseGl();
    // The caller owns the scene manager, so its scene is unloaded here, while the window still
    // exists, and before the save, which then includes whatever unloading changed in the store.
    scenes.Unload();
    SaveProgress();
    return exitCode;
}

}  // namespace lf

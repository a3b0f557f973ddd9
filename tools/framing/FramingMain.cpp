// Measures where the player car and the enemy land on the screen for every encounter kind, at the
// menu, in battle, during rams and dodges and at the battle's end, and checks the framing rules:
//   lanefire_framing [--shots FOLDER] [--no-action-camera] [--seed N] [KIND ...]
// KIND is a car type name (CarOne, BikeOne3 for a group of three bikes, ...); all kinds when none
// is named. Headless unless --shots is given, which draws the kept frames offscreen into PNGs.
// Exit code 1 when a rule is broken.
#include <epoxy/gl.h>  // before any SDL header

#include <SDL.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/framing/FramingRun.h"
#include "content/game/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRenderer.h"

namespace {

using namespace lf;

// The name is both the word accepted on the command line and the start of the PNG file names.
struct Kind {
    CarType type;
    int count;
    std::string name;
};

// Gives 17 single vehicles and three bike groups. The group size is part of a bike's name, so
// BikeOne1 to BikeOne3 are accepted and plain BikeOne is not.
std::vector<Kind> AllKinds() {
    std::vector<Kind> kinds;
    const CarType types[] = {CarType::TutorCar,  CarType::CarOne,    CarType::CarTwo,    CarType::CarThree,
                             CarType::CarFour,   CarType::CarFive,   CarType::CarSix,    CarType::JeepOne,
                             CarType::PoliceCarOne, CarType::VanOne, CarType::CollectorOne, CarType::BossTutor,
                             CarType::BossOne,   CarType::BossTwo,   CarType::BossThree, CarType::BossFour,
                             CarType::BoostersCar};
    for (CarType t : types) kinds.push_back({t, 1, EnumText(t)});
    for (int n = 1; n <= 3; ++n) kinds.push_back({CarType::BikeOne, n, "BikeOne" + std::to_string(n)});
    return kinds;
}

// The hidden window, drawing the 3D scene and its canvases as the game loop does.
class Shots {
public:
    // The renderer is made only once the window exists, because its GL calls need the window's
    // context. With no vsync and no frame cap, nothing paces the frames to a display.
    bool Open(int w, int h) {
        WindowOptions o;
        o.Hidden = true;
        o.VSync = false;
        o.FrameCap = 0;
        o.Width = w;
        o.Height = h;
        o.Resizable = false;
        window = Window::Create(o);
        if (window) renderer = Renderer::Create();
        return window && renderer;
    }
    // The order matters: the 3D scene first, the canvases over it in the same viewport, then the
    // picture is read back before Swap, since the back buffer's content is undefined after a swap.
    void Save(Scene& scene, const std::string& path) {
        renderer->Render(*window, scene);
        const ViewportRect vp = renderer->LastViewport();
        std::vector<Canvas*> canvases;
        scene.Root()->GetComponentsInChildren<Canvas>(canvases, true);
        for (Canvas* c : canvases) {
            // The search can return canvases that are switched off, and these must not show in the
            // picture.
            if (!c->IsActiveAndEnabled()) continue;
            const UiViewport uv{static_cast<float>(vp.X), static_cast<float>(vp.Y), static_cast<float>(vp.Width),
                                static_cast<float>(vp.Height)};
            c->SetViewport(uv);
            ui.Draw(*c, uv);
        }
        Screenshot::Save(path, window->GameViewport());
        window->Swap();
    }
    void Close() {
        // GL objects have to be released while their context is still there, so the window goes
        // last. The UI renderer is a plain member that outlives the window, which is why it is
        // emptied by hand.
        ui.ReleaseGl();
        renderer.reset();
        window.reset();
    }

private:
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    UIRenderer ui;
};

// Box edges are fractions of the screen, printed as percent: 0.25 becomes 25. An empty box prints
// a dash.
void PrintBox(const char* who, const ScreenBox& b) {
    if (b.Empty())
        std::printf("  %-6s -", who);
    else
        std::printf("  %-6s x %3.0f-%3.0f y %3.0f-%3.0f", who, b.Min.x * 100.f, b.Max.x * 100.f, b.Min.y * 100.f,
                    b.Max.y * 100.f);
}

}  // namespace

int main(int argc, char** argv) {
    std::string shotsFolder;
    bool actionCamera = true;
    unsigned seed = 1;
    std::vector<Kind> kinds;
    const std::vector<Kind> all = AllKinds();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but is the last argument fails this test, falls through to
        // the kind lookup and ends the run with code 2.
        if (a == "--shots" && i + 1 < argc) {
            shotsFolder = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--no-action-camera") {
            actionCamera = false;
        } else {
            bool found = false;
            for (const Kind& k : all)
                if (k.name == a) {
                    kinds.push_back(k);
                    found = true;
                }
            if (!found) {
                std::fprintf(stderr, "framing: no encounter kind %s\n", a.c_str());
                return 2;
            }
        }
    }
    if (kinds.empty()) kinds = all;

    // The final 0 keeps a value the caller has already set. Both variables must be in place before
    // SDL starts its video or audio.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Shots shots;
    if (!shotsFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(shotsFolder, ec);
        if (!shots.Open(540, 960)) {
            std::fprintf(stderr, "framing: no GL context for --shots\n");
            return 1;
        }
    }
    Log::SetEchoToStderr(false);
    // The SDK object lives on main's stack and is only lent to PublisherSdk, so the pointer is
    // cleared again before main returns.
    ScriptedSdk sdk;
    PublisherSdk::Set(&sdk);
    // The process id in the folder name keeps runs at the same time from sharing saved
    // preferences. The folder is removed at the end.
    const auto data = std::filesystem::temp_directory_path() / ("lf_framing_" + std::to_string(::getpid()));
    PrefsStore::Instance().Open(data);

    // Counts runs that could not be played and moments with a problem. A moment that breaks
    // several rules counts once.
    int broken = 0;
    float slack = 1.f;
    std::printf("screen bands in %% of width (x) and height (y) from the bottom left; gap: closest approach\n");
    for (const Kind& kind : kinds) {
        // Every kind starts with empty preferences, a reset clock and the same seed, so its
        // numbers do not depend on which kinds ran before it.
        PrefsStore::Instance().DeleteAll();
        Time::Reset();
        Random::InitState(seed);
        auto scene = std::make_unique<Scene>("Main");
        scene->MakeActive();
        GameContent::BuildMain(*scene);
        Scene* s = scene.get();
        // One step is a fixed sixtieth of a second, however long it really takes. The clock
        // advances first so that the SDK and the scene both see the new frame's time. The scene is
        // only borrowed here, so no step may run after the reset at the end of the loop.
        FramingRun run({kind.type, kind.count, actionCamera}, [s] {
            Time::BeginFrame(1.f / 60.f);
            PublisherSdk::Get().Tick(1.f / 60.f);
            s->Tick();
        });
        // Set before the run starts, so that no moment is missed. The files are named kind,
        // underscore, moment.
        if (!shotsFolder.empty())
            run.OnWidest = [&](FramingMoment m) {
                shots.Save(*s, shotsFolder + "/" + kind.name + "_" + FramingMomentName(m) + ".png");
            };
        run.Prepare();
        std::string error;
        // A run that fails partway still has its samples printed and checked below.
        const bool played = run.Play(error);
        std::printf("%s\n", kind.name.c_str());
        if (!played) {
            std::printf("  %s\n", error.c_str());
            ++broken;
        }
        for (int i = 0; i < static_cast<int>(FramingMoment::Count); ++i) {
            const auto m = static_cast<FramingMoment>(i);
            // Moments this encounter never reached have no sample and are left out of the report.
            if (!run.Has(m)) continue;
            const FramingSample& sample = run.Sample(m);
            std::printf("  %-10s", FramingMomentName(m));
            PrintBox("player", sample.player);
            PrintBox("enemy", sample.enemy);
            // A distance of 1e9 or more means no approach was measured, so no gap is printed.
            if (sample.closest < 1e9f) std::printf("  gap %5.1f", sample.closest * 100.f);
            std::printf("  roadside %3.0f\n", sample.roadside * 100.f);
            // Keeps the tightest margin over all kinds and moments. It starts at 1, which prints
            // as 100%.
            slack = std::min(slack, FramingBands::Slack(m, sample));
            const std::string problems = FramingBands::Check(m, sample);
            if (!problems.empty()) {
                ++broken;
                std::printf("    BROKEN: %s", problems.c_str());
            }
        }
        scene.reset();
    }
    PrefsStore::Instance().DeleteAll();
    std::filesystem::remove_all(data);
    PublisherSdk::Set(nullptr);
    // The window and its GL objects must be gone before SDL_Quit shuts down the library they rest
    // on.
    if (!shotsFolder.empty()) shots.Close();
    SDL_Quit();
    std::printf("smallest slack on any rule: %.1f%%\n", slack * 100.f);
    std::printf("%s\n", broken ? "framing rules broken" : "all framing rules kept");
    return broken ? 1 : 0;
}

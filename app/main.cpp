// Lanefire entry point: reads the command line, picks the back ends and runs the loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelPlanner.h"
#include "content/autoplay/AutoplayBot.h"
#include "content/feedback/SoundContent.h"
#include "content/scenes/GameScenes.h"
#include "content/tools/ReplaySession.h"
#include "content/tools/ToolCommands.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiShowcase.h"
#include "platform/app/AppServices.h"
#include "platform/app/CommandLine.h"
#include "platform/app/GameLoop.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/haptics/ControllerHaptics.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/input/Gestures.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scenes/SceneManager.h"
#include "platform/sdk/LocalSdk.h"
#include "platform/sdk/Settings.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "lanefire: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (int code = 0; lf::ToolCommands::Run(args, argv[0], code)) return code;
    lf::ParseResult parsed = lf::ParseCommandLine(args);
    if (!parsed.Ok()) return Fail(parsed.error);
    lf::AppOptions o = parsed.options;
    if (o.help) {
        std::fputs(lf::CommandLineHelp().c_str(), stdout);
        return 0;
    }
    if (const std::string bad = lf::CheckPaths(o); !bad.empty()) return Fail(bad);
    // Registering builds nothing yet; a wrong name is refused before anything starts.
    lf::SceneManager scenes;
    lf::RegisterGameScenes(scenes);
    if (!scenes.IsRegistered(o.scene)) return Fail("unknown scene: " + o.scene);
    // The ad showcase is there to see the simulated video itself.
    if ((o.autoplay || !o.screenshot.empty()) && o.uiShowcase != "ad") o.instantAds = true;
    // A plan touches no stored progress and sends no analytics.
    if (o.planFirst > 0) return lf::RunLevelPlan(o, std::cout);
    // A replay takes its start from the file: seed, step, screen, stored progress.
    std::unique_ptr<lf::ReplaySession> replay;
    if (!o.record.empty() || !o.replay.empty()) {
        std::string error;
        replay = lf::ReplaySession::Prepare(o, error);
        if (!replay) return Fail(error);
        if (!scenes.IsRegistered(o.scene)) return Fail("the replay " + o.replay + " starts in an unknown scene: " + o.scene);
    }

    // The UI's sprites are painted on their own thread while the service, the sound device and the
    // window start.
    lf::UiKit::PrepareAtlas();
    // A run that ends within its first frames must not leave the painter running into exit.
    struct AtlasJoin {
        ~AtlasJoin() { lf::UiKit::WaitForPreparedAtlas(); }
    } atlasJoin;
    lf::Random::InitState(o.seedGiven ? o.seed : 12345u);
    std::filesystem::path dataDir = o.dataDir.empty() ? lf::PrefsStore::DefaultDataDir() : std::filesystem::path(o.dataDir);
    // Open has said why in its own line.
    if (!lf::PrefsStore::Instance().Open(dataDir)) return 2;

    lf::Log::Info("assets: " + lf::AssetFolder::Root().string());
    lf::Settings settings = lf::Settings::LoadDefault();
    lf::LocalSdkOptions sdkOptions = lf::LocalSdkOptions::FromSettings(settings);
    sdkOptions.DataDir = dataDir.string();
    sdkOptions.RemoteConfigFile = o.remoteConfig;
    sdkOptions.Language = o.lang;
    sdkOptions.InstantAds = o.instantAds;
    lf::LocalSdk sdk(sdkOptions);
    lf::PublisherSdk::Set(&sdk);
    sdk.Initialize(settings.ApplicationKey());

    // Headless runs record sounds and vibrations instead of playing them.
    std::unique_ptr<lf::AudioBackend> audio;
    std::unique_ptr<lf::Haptics> haptics;
    if (o.headless) {
        audio = std::make_unique<lf::NullAudio>();
        haptics = std::make_unique<lf::NullHaptics>();
    } else {
        auto mixer = std::make_unique<lf::MixerAudio>();
        mixer->Open();
        audio = std::move(mixer);
        haptics = std::make_unique<lf::ControllerHaptics>();
    }
    lf::AppServices::Set(audio.get(), haptics.get());
    // The sound device starts making the clips now, on its own thread, while the window opens.
    lf::SoundContent::Bank();
    lf::Gestures gestures;
    if (replay) {
        std::string error;
        if (!replay->Start(gestures, error)) return Fail(error);
    }

    scenes.LoadSceneNow(o.scene);

    // The bot plays until its levels are done; a frame count, when given, still ends the run.
    std::unique_ptr<lf::AutoplayBot> bot;
    const bool framesGiven = o.frames > 0;
    if (o.autoplay) {
        lf::AutoplayBot::Options bo;
        bo.levels = std::max(o.levels, 1);
        bo.seed = o.seedGiven ? o.seed : 12345u;
        lf::AutoplayBot::Skill skill;
        if (lf::AutoplayBot::SkillFromName(o.botSkill, skill)) bo = lf::AutoplayBot::WithSkill(bo, skill);
        bot = std::make_unique<lf::AutoplayBot>(gestures, bo);
        if (!framesGiven) o.frames = std::numeric_limits<int>::max();
    }
    lf::GameLoop loop(o);
    std::unique_ptr<lf::UiShowcase> showcase;
    if (!o.uiShowcase.empty()) showcase = std::make_unique<lf::UiShowcase>(o.uiShowcase);
    // The hash of a frame is taken before the bot acts on it: a replay feeds the bot's touches in
    // before the next frame, after that hash.
    loop.AfterFrame = [&bot, &showcase, &replay] {
        if (replay) replay->AfterFrame();
        if (bot) bot->Step();
        if (showcase) showcase->Step();
    };
    if (replay) loop.BeforeFrame = [&replay] { replay->BeforeFrame(); };
    if (bot) loop.ShouldStop = [&bot, framesGiven] { return !framesGiven && bot->Done(); };
    lf::Scene* menuScene = nullptr;
    if (o.quitAfterFirstMenuFrame) {
        // The menu is up once "Main" has drawn a frame after the one it was built in: that frame ran
        // its Starts, which show the main screen.
        loop.ShouldStop = [&, botDone = loop.ShouldStop] {
            if (botDone && botDone()) return true;
            lf::Scene* scene = scenes.CurrentScene();
            if (scenes.CurrentSceneName() != "Main") return false;
            if (scene != menuScene) {
                menuScene = scene;
                return false;
            }
            const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - processStart;
            std::printf("start-up: first menu frame drawn after %.0f ms\n", ms.count());
            return true;
        };
    }
    int code = loop.Run(scenes);
    if (replay)
        if (const int replayed = replay->Finish(); code == 0) code = replayed;
    if (bot) {
        const lf::AutoplayReport& report = bot->Report();
        std::fprintf(stderr, "autoplay: %d levels, %d won, %d lost, %lld frames in %.2f s (%.0f frames/s)\n",
                     static_cast<int>(report.levels.size()), report.Count("won"), report.Count("lost"),
                     report.totalFrames, report.wallSeconds, report.FramesPerWallSecond());
        if (!o.report.empty() && !report.Write(o.report) && code == 0) code = 1;
    }
    scenes.Unload();
    lf::AppServices::Set(nullptr, nullptr);
    lf::PublisherSdk::Set(nullptr);
    return code;
}

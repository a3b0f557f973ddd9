/*
 * Works out which levels a new player would meet by running the real managers through a series of
 * wins, without playing anything. The command-line entry installs a temporary publisher service,
 * PlanLevels swaps in scratch preferences and a temporary scene, and the text form prints the
 * resulting records. Each layer puts back what it replaced, and the scene goes before the
 * preferences do, so the managers never outlive the scratch store.
 */
#include "content/LevelPlanner.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "content/core/CoreContent.h"
#include "content/core/GameTuning.h"
#include "core/LevelManager.h"
#include "core/LevelWin.h"
#include "core/PlayerManager.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/LocalSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "road/PresetManager.h"
#include "vehicles/CarManager.h"

namespace lf {

namespace fs = std::filesystem;

namespace {

// Joins the encounters with commas and adds a count only above one, so counts of 1 and 2 give
// "A,B*2".
std::string Encounters(const LevelFlow& flow) {
    std::string text;
    for (const LevelEnemiesSetup& e : flow.enemies) {
        if (!text.empty()) text += ',';
        text += EnumText(e.type);
        if (e.count > 1) text += "*" + std::to_string(e.count);
    }
    return text;
}

// Swaps the game's prefs store onto an empty temporary folder and back.
class ScratchPrefs {
public:
    explicit ScratchPrefs(uint32_t seed) {
        PrefsStore& store = PrefsStore::Instance();
        wasOpen = store.IsOpen();
        if (wasOpen) {
            previous = store.DataDir();
            store.Save();  // nothing pending may be lost by the swap
        }
        std::error_code ec;
        // The process id and seed keep the folders of plans running at the same time in different
        // processes apart.
        folder = fs::temp_directory_path(ec) /
                 ("lanefire-plan-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        store.Open(folder);
        // A folder left by an earlier run with the same name could hold old progress, and the plan
        // must start from none.
        store.DeleteAll();
    }
    ~ScratchPrefs() {
        PrefsStore& store = PrefsStore::Instance();
        // Clears the plan's progress from the shared store, which matters most when no earlier
        // folder is reopened below.
        store.DeleteAll();
        if (wasOpen) store.Open(previous);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    ScratchPrefs(const ScratchPrefs&) = delete;
    ScratchPrefs& operator=(const ScratchPrefs&) = delete;

private:
    bool wasOpen = false;
    fs::path previous;
    fs::path folder;
};

}  // namespace

std::vector<PlannedLevel> PlanLevels(int first, int last, uint32_t seed) {
    std::vector<PlannedLevel> plan;
    if (first < 1 || last < first) {
        Log::Error("plan: bad level range");
        return plan;
    }
    if (PlayerManager::HasInstance() || LevelManager::HasInstance() || CarManager::HasInstance() ||
        PresetManager::HasInstance()) {
        Log::Error("plan: the game's managers already exist; plan before the game scene is built");
        return plan;
    }
    // Declared outside the scene's block so that it is destroyed after the scene and its managers.
    ScratchPrefs prefs(seed);
    Scene* previousScene = Scene::Active();
    {
        Scene scene("LevelPlan");
        scene.MakeActive();
        // Seeded before the managers are created, so any random choice they make while starting up
        // repeats with the seed too.
        Random::InitState(seed);
        // The managers are created but never ticked: no road, no cars, only the choices.
        CoreContent::AddCoreManagers(scene.Root(), GameTuning::Get());
        LevelManager* levels = LevelManager::Instance();
        PrefsStore& store = PrefsStore::Instance();
        // Starts at 1 even when first is higher, because progress builds up win by win. A plan of
        // 5 to 7 goes through levels 1 to 4 unrecorded and returns three entries.
        for (int level = 1; level <= last; ++level) {
            const LevelFlow flow = levels->GetFlowForCurrentLevel();
            if (level >= first) {
                PlannedLevel p;
                p.level = level;
                p.slot = LevelManager::LevelSlot(level);
                p.type = EnumText(flow.type);
                p.location = EnumText(PresetManager::CurrentLocationType());
                p.world = levels->GetCurrentWorld(true);
                p.worldLevel = levels->GetCurrentWorldLevel(true);
                p.lineUp = Encounters(flow);
                for (const LevelEnemiesSetup& e : flow.enemies) p.hasBase |= e.type == CarType::EnemyBase;
                // Flushed before the file is read and before the win below, so the text holds the
                // progress with which this level begins.
                store.Save();
                std::ifstream in(store.FilePath(), std::ios::binary);
                p.store.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                plan.push_back(std::move(p));
            }
            LevelWin::Advance();  // won, as the congratulations screen closes it
        }
    }
    if (previousScene) previousScene->MakeActive();
    return plan;
}

int RunLevelPlan(int first, int last, uint32_t seed, std::ostream& out) {
    if (first < 1 || last < first) {
        Log::Error("plan: bad level range");
        return 2;
    }
    const std::vector<PlannedLevel> plan = PlanLevels(first, last, seed);
    // The range was checked above and a valid one yields at least one level, so empty here means
    // PlanLevels refused because managers exist.
    if (plan.empty()) return 2;
    for (const PlannedLevel& p : plan) {
        out << p.level << " slot=" << p.slot << " world=" << p.world << " worldLevel=" << p.worldLevel
            << " type=" << p.type << " location=" << p.location << " encounters=" << p.lineUp << '\n';
    }
    return 0;
}

int RunLevelPlan(const AppOptions& options, std::ostream& out) {
    LocalSdkOptions game;
    game.RemoteConfigFile = options.remoteConfig;
    game.DataDir = options.dataDir.empty() ? PrefsStore::DefaultDataDir().string() : options.dataDir;
    ScriptedSdk sdk;
    // Set before the service is installed, so the tuning is in place for the first reader.
    sdk.SetRemoteConfigJson(LocalSdk::RemoteConfigText(game));
    PublisherSdk* previous = PublisherSdk::Installed();
    PublisherSdk::Set(&sdk);
    const int code =
        RunLevelPlan(options.planFirst, options.planLast, options.seedGiven ? options.seed : 1u, out);
    // sdk is a local, so the earlier service must be back before this function returns or the
    // installed pointer would dangle.
    PublisherSdk::Set(previous);
    return code;
}

}  // namespace lf

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/autoplay/AutoplayBot.h"
#include "content/game/GameContent.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "crews/CarDriverBase.h"
#include "crews/CarViewBase.h"
#include "crews/ShootCarPartListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Gestures.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "road/EnemyBase.h"
#include "road/EnemyBasePlacer.h"
#include "ui/GUIScreenManager.h"
#include "vehicles/CarEnemy.h"
#include "vehicles/CarManager.h"
#include "vehicles/CursorManager.h"
#include "weapons/BulletBase.h"

namespace {

using namespace lf;

constexpr float Dt = 1.f / 60.f;

// The "Main" scene in the middle of a fight: the player car firing at an enemy with its whole
// crew (made unbreakable, so the fight never ends), 50 loose pieces tumbling on the road and
// the bot holding the finger down and dodging pushes. Level 3 is an ordinary two-car line-up
// after the tutorial and the booster level; level 8 is the first boss.
struct Battle {
    ScriptedSdk sdk;
    Gestures gestures;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AutoplayBot> bot;
    CarEnemy* enemy = nullptr;
    std::filesystem::path prefsDir;

    void Frame() {
        Time::BeginFrame(Dt);
        gestures.EndFrame();
        scene->Tick();
        bot->Step();
    }

    // A fresh Main scene at the level, with the bot at the wheel.
    void BuildAt(int level, const std::string& prefsFolder) {
        Time::Reset();
        Random::InitState(7);
        Log::SetEchoToStderr(false);
        PublisherSdk::Set(&sdk);
        prefsDir = std::filesystem::temp_directory_path() / (prefsFolder + std::to_string(::getpid()));
        PrefsStore::Instance().Open(prefsDir);
        PrefsStore::Instance().DeleteAll();
        PlayerManager::SetPlayerLevel(level);
        scene = std::make_unique<Scene>("Main");
        scene->MakeActive();
        GameContent::BuildMain(*scene);
        AutoplayBot::Options o;
        o.levels = 1000;
        // Minutes of fighting: the bot must not give the level up after its usual two.
        o.levelTimeout = std::numeric_limits<double>::infinity();
        bot = std::make_unique<AutoplayBot>(gestures, o);
    }

    bool Setup(int level) {
        BuildAt(level, "lf_battle_bench_");

        for (int i = 0; i < 60 * 20 && !enemy; ++i) {
            Frame();
            CarManager* cars = CarManager::Instance();
            auto* e = cars ? dynamic_cast<CarEnemy*>(cars->CurrentCarEnemy()) : nullptr;
            if (e && e->IsCarActive && LevelManager::Instance()->IsLevelStarted) enemy = e;
        }
        if (!enemy) return false;
        for (int i = 0; i < 60 * 3; ++i) Frame();  // driven in, guns firing
        MakeUnbreakable(*enemy);
        SpawnDebris(enemy->GetTransform().Position());
        for (int i = 0; i < 60; ++i) Frame();  // pools warm
        return true;
    }

    // Still the fight that was set up: the same enemy, active, in a level still on.
    bool StillFighting() const {
        const CarManager* cars = CarManager::Instance();
        const LevelManager* levels = LevelManager::Instance();
        const LevelConfig* level = levels ? levels->CurrentLevelConfig() : nullptr;
        return cars && cars->CurrentCarEnemy() == enemy && enemy->IsCarActive && levels &&
               levels->IsLevelStarted && level && !level->IsLevelComplete;
    }

    static void MakeUnbreakable(CarEnemy& enemy) {
        for (VehicleView* v : enemy.CurrentCarView) {
            auto* view = dynamic_cast<CarViewBase*>(v);
            if (!view) continue;
            view->CurrentCarConfig.maxHp = 1000000000;
            view->SetCurrentCarHP(1e9f);
            for (const CarParts& p : view->CurrentParts())
                if (p.partShootListener) p.partShootListener->CurrentHp = 1e9f;
            for (CarDriverBase* c : view->GeneratedChars()) {
                if (!c) continue;
                CarDriverConfig cfg = c->CurrentDriverConfig;
                cfg.fullHealth = cfg.currentHealth = 1e9f;
                c->SetDriverConfig(cfg);
            }
        }
    }

    void SpawnDebris(glm::vec3 around) {
        for (int i = 0; i < 50; ++i) {
            GameObject* piece = scene->CreateObject("Debris" + std::to_string(i));
            piece->SetLayer(LayerMask::CarPartsDroped);
            piece->GetTransform().SetPosition(around + glm::vec3(static_cast<float>(i % 10) - 5.f,
                                                                 1.f + static_cast<float>(i / 10),
                                                                 static_cast<float>(i % 7) - 3.f));
            piece->AddComponent<BoxCollider>()->SetSize({0.6f, 0.3f, 0.8f});
            piece->AddComponent<Rigidbody>()->SetMass(2.f);
        }
    }

    ~Battle() {
        bot.reset();
        scene.reset();
        PublisherSdk::Set(nullptr);
        PrefsStore::Instance().DeleteAll();
        Log::SetEchoToStderr(true);
        std::error_code ec;
        if (!prefsDir.empty()) std::filesystem::remove_all(prefsDir, ec);
    }
};

// The argument is the level played.
void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    if (!battle.Setup(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the fight did not start");
        return;
    }
    if (const LevelConfig* level = LevelManager::Instance()->CurrentLevelConfig())
        if (!level->flow.enemies.empty()) state.SetLabel(EnumText(level->flow.enemies.front().type));
    if (const PhysicsWorld* world = PhysicsWorld::Get()) {
        state.counters["bodies"] = static_cast<double>(world->BodyCount());
        state.counters["bulletObjects"] = static_cast<double>(world->NativeObjectCount());
    }
    int frames = 0;
    for (auto _ : state) {
        battle.Frame();
        if (++frames % 600 == 0) {
            state.PauseTiming();
            if (PlayerManager* pm = PlayerManager::Instance()) pm->AddHealth(100);
            state.ResumeTiming();
        }
    }
    if (!battle.StillFighting()) state.SkipWithError("the fight ended during the run");
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleFrame)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// An enemy base assault: level 6 ends at a base. The bot plays the level up to the base's zone;
// then the crew and every piece are made unbreakable and the exit volume is moved out of reach,
// so the crew keeps firing, the bot keeps shooting and the hit effects keep playing while the
// player's car rolls past.
struct BaseBattle : Battle {
    EnemyBase* base = nullptr;

    bool SetupBase(int level) {
        BuildAt(level, "lf_base_bench_");
        for (int i = 0; i < 60 * 180 && !base; ++i) {
            Frame();
            // The encounters before the base must not end the run.
            if (i % 600 == 0)
                if (PlayerManager* pm = PlayerManager::Instance()) pm->AddHealth(100);
            const CarManager* cars = CarManager::Instance();
            auto* b = cars ? dynamic_cast<EnemyBase*>(cars->CurrentEnemyBase()) : nullptr;
            if (b && b->PlacerState() == BaseState::Entered) base = b;
        }
        if (!base) return false;
        MakeUnbreakable(*base);
        for (int i = 0; i < 60 * 2; ++i) Frame();  // the crew in view and firing, pools warm
        return true;
    }

    static void MakeUnbreakable(EnemyBase& base) {
        for (const BaseParts& p : base._currentParts)
            if (p.partShootListener && p.partShootListener->CurrentHp > 0.f) p.partShootListener->CurrentHp = 1e9f;
        for (CarDriverBase* c : base.GeneratedChars()) {
            CarDriverConfig cfg = c->CurrentDriverConfig;
            cfg.fullHealth = cfg.currentHealth = 1e9f;
            c->SetDriverConfig(cfg);
        }
        if (base.baseExit) base.baseExit->GetTransform().SetPosition(glm::vec3(0.f, -1e6f, 0.f));
    }

    bool StillAssaulting() const { return base && base->PlacerState() == BaseState::Entered; }
};

void BM_BaseBattleFrame(benchmark::State& state) {
    BaseBattle battle;
    if (!battle.SetupBase(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the base fight did not start");
        return;
    }
    state.counters["crew"] = static_cast<double>(battle.base->GeneratedChars().size());
    state.counters["pieces"] = static_cast<double>(battle.base->_currentParts.size());
    const int hitsBefore = battle.base->HitsTaken();
    for (auto _ : state) battle.Frame();
    const int hits = battle.base->HitsTaken() - hitsBefore;
    // The car keeps rolling past at the base's pace: a run much longer than the base stays on
    // screen would time an empty road.
    if (!battle.StillAssaulting() || hits < 20) state.SkipWithError("the base fight ended during the run");
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Eight seconds of the assault, while the base is on screen.
BENCHMARK(BM_BaseBattleFrame)->Arg(6)->Unit(benchmark::kMicrosecond)->Iterations(480)->Repetitions(5);

// The cursor's aim through 500 points of its area in the same fights, the scene held still.
void BM_AimRays500(benchmark::State& state) {
    Battle battle;
    const CursorManager* cursor =
        battle.Setup(static_cast<int>(state.range(0))) ? CursorManager::Instance() : nullptr;
    const Canvas* canvas = cursor && cursor->cursor ? cursor->cursor->GetCanvas() : nullptr;
    if (!canvas || !cursor->IsCursorEnabled()) {
        state.SkipWithError("no aiming cursor in the fight");
        return;
    }
    const glm::vec2 size = cursor->CanvasSize();
    std::vector<glm::vec2> points;
    for (int i = 0; i < 500; ++i) {
        const float u = static_cast<float>(i % 25) / 24.f;
        const float v = static_cast<float>(i / 25) / 19.f;
        points.push_back(canvas->CanvasToScreen(
            {u * size.x, (CursorManager::MinY + v * (CursorManager::MaxY - CursorManager::MinY)) * size.y}));
    }
    int targets = 0;
    for (auto _ : state)
        for (glm::vec2 p : points) targets += cursor->Aim(p).target;
    benchmark::DoNotOptimize(targets);
    state.counters["onTarget"] = static_cast<double>(targets) / (state.iterations() * 500.0);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_AimRays500)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

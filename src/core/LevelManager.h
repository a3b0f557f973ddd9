#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "core/GameEnums.h"
#include "core/LevelConfig.h"
#include "core/LevelFlow.h"
#include "core/ProgressHelper.h"
#include "core/RemoteList.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace lf {

class TrackGenerator;
class EnemyBase;
class DecorShop;

// Decides what each level holds and drives it from road generation to the finish.
class LevelManager : public ManagerSingleton<LevelManager> {
public:
    // The generator's sequences carry exactly these names.
    enum class SequenceName { None = 0, Level = 1, Finish = 2, EnemyBase = 3, DecorShop = 4 };
    static const char* SequenceText(SequenceName name);

    static constexpr int DefaultSpawnAhead = 2;
    static constexpr int SpawnAheadInGame = 1;
    static constexpr int LevelsPerWorldCount = 8;
    static constexpr float RatingDelaySeconds = 1.5f;

    static inline Event<> OnLevelStart;
    static inline Event<PerfectType> OnPerfect;

    // Set in the scene.
    Template<TrackGenerator> _generatorLink;
    std::vector<Template<EnemyBase>> _basesLinks;
    std::vector<Template<DecorShop>> _decorShops;
    std::vector<LevelFlow> predefFlow;
    std::vector<LevelFlow> randomFlow;

    bool IsCarSpawned = false;
    bool IsLevelStarted = false;
    // Copied from the remote config when the manager comes up; later changes wait for a relaunch.
    int BonusLevelEvery = 3;
    int BossLevelEvery = 7;

    TrackGenerator* CurrentGenerator() const { return currentGenerator.Get(); }
    LevelConfig* CurrentLevelConfig() { return currentLevelConfig ? &*currentLevelConfig : nullptr; }
    const LevelConfig* CurrentLevelConfig() const {
        return currentLevelConfig ? &*currentLevelConfig : nullptr;
    }

    const std::vector<LevelFlow>& PredefFlowConfig();
    const std::vector<LevelFlow>& RandomFlowConfig();
    const std::vector<int>& BoosterCarLevels();
    const std::vector<int>& DecorShopLevels();
    int LevelsPerWorld() const { return LevelsPerWorldCount; }

    // Levels 1..9 have slots 0..8; from level 10 on the slots run 1..7, 0.
    static int LevelSlot(int level);
    int GetCurrentWorld(bool forUi) const;
    int GetCurrentWorldLevel(bool forUi) const;
    bool IsBoosterLevel(int slot);
    int LevelAfterRestart();
    LevelFlow GetFlowForCurrentLevel();
    std::vector<ProgressHelper> GetUiFlowProgress(bool onFinish);

    void GenerateNextLevel(std::function<void()> onGeneratorReady = {});
    void LevelStart();
    void CheckCurrentEnemyCar(bool afterBase);
    // Counts the finished encounter and brings in the next one, or ends the level.
    void EnemyCarDestroyed(bool afterBase);
    void CreateBaseChunk() { ChangeSequenceTo(SequenceName::EnemyBase); }
    void ChangeSpawnAhead(bool inGame);
    // False when the generator's level has no sequence of that name (the road stays as it is).
    bool ChangeSequenceTo(SequenceName name);
    const Template<EnemyBase>* GetRandomBaseLink() const;
    const Template<DecorShop>* GetRandomDecorShopLink() const;
    void DisplayPerfect(PerfectType type) { OnPerfect.Invoke(type); }

    // Whether the level that just ended stops at a decor shop instead of the finish.
    bool IsDecorShopFinish();
    // The rating for the player's remaining health fraction; None for a negative one.
    static PerfectType RateHealth(float fraction);
    // Tells the in-run screen the encounter is over and raises the rating.
    PerfectType CheckPerfect();

    // Lets a test or a tool pick the flow without a road: sets up the level config as the
    // generator-wait routine does.
    void PrepareLevelConfig(const LevelFlow& flow);
    bool IsGeneratorWaitRunning() const { return IsRoutineRunning(generatorWait); }

protected:
    void Awake() override;
    void Start() override;

private:
    void CreateGenerator();
    Routine GeneratorWait(std::function<void()> onReady, bool atStart);
    Routine RatingDelay(bool hideScreen);
    void StartRatingDelay(bool hideScreen);

    Ref<TrackGenerator> currentGenerator;
    std::optional<LevelConfig> currentLevelConfig;
    RemoteList<LevelFlow> predefFlowConfig{"PredefFlow"};
    RemoteList<LevelFlow> randomfFlowConfig{"RandomFlow"};
    RemoteList<int> boosterCarLevels{"LevelBoosterCars"};
    RemoteList<int> decorShopLevels{"LevelDecorShop"};
    // Recent picks from the random pool, skipped by the next picks so line-ups don't repeat
    // back to back; at most half the pool is remembered.
    std::vector<LevelFlow> roundStepLevels;
    RoutineHandle generatorWait;
    RoutineHandle ratingDelay;
};

}  // namespace lf

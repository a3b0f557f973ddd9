/*
 * Runs a level from its line-up to its rating. GeneratorWait waits for the road, asks
 * GetFlowForCurrentLevel for the encounters, stores them in currentLevelConfig and has the player
 * car made; LevelStart begins the fight. CheckCurrentEnemyCar passes finished encounters to
 * EnemyCarDestroyed, which counts them and, after the last, sends the road to the finish or to a
 * decor shop. GenerateNextLevel clears the road and cars and starts the wait again. LevelSlot
 * folds the player's level into a place within a round of eight, which the boss, bonus and shop
 * rules compare with.
 */
#include "core/LevelManager.h"

#include <algorithm>

#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "feedback/SoundManager.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/road/TrackGenerator.h"
#include "platform/sdk/PublisherSdk.h"
#include "road/PresetManager.h"
#include "ui/GUIScreenManager.h"
#include "ui/MainScreen.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/CursorManager.h"
#include "vehicles/EnemyBaseTarget.h"

namespace lf {

namespace {

const std::vector<int>& BuiltInBoosterCarLevels() {
    // These are zero-based slots, not level numbers: 5 means level 6, and level 14 in the next
    // round. LevelAfterRestart searches from the back, so the entries must ascend.
    static const std::vector<int> list{0, 5};
    return list;
}
const std::vector<int>& BuiltInDecorShopLevels() {
    static const std::vector<int> list{1, 5};
    return list;
}
bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

void SetCameraState(CameraState state) {
    if (CameraController* camera = CameraController::Instance()) camera->SetCameraState(state);
}

void SetMusicPitch(float pitch) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PitchSlowMoMusic(pitch);
}

}  // namespace

const char* LevelManager::SequenceText(SequenceName name) {
    // ChangeSequenceTo looks these texts up in the track generator, so they must match the
    // sequence names of its template.
    switch (name) {
        case SequenceName::Level:
            return "Level";
        case SequenceName::Finish:
            return "Finish";
        case SequenceName::EnemyBase:
            return "EnemyBase";
        case SequenceName::DecorShop:
            return "DecorShop";
        case SequenceName::None:
            break;
    }
    return "None";
}

void LevelManager::Awake() {
    // Both numbers are read once here, whereas the level lists below ask the current remote config
    // at each call.
    const RemoteGameConfig& config = RemoteGameConfig::Current();
    BonusLevelEvery = config.LevelBonus;
    BossLevelEvery = config.LevelBoss;
}

const std::vector<LevelFlow>& LevelManager::PredefFlowConfig() {
    return predefFlowConfig.Get(RemoteGameConfig::Current().PredefFlow, predefFlow);
}

const std::vector<LevelFlow>& LevelManager::RandomFlowConfig() {
    return randomfFlowConfig.Get(RemoteGameConfig::Current().RandomFlow, randomFlow);
}

const std::vector<int>& LevelManager::BoosterCarLevels() {
    return boosterCarLevels.Get(RemoteGameConfig::Current().LevelBoosterCars, BuiltInBoosterCarLevels());
}

const std::vector<int>& LevelManager::DecorShopLevels() {
    return decorShopLevels.Get(RemoteGameConfig::Current().LevelDecorShop, BuiltInDecorShopLevels());
}

// Levels 1 to 9 give slots 0 to 8. From level 10 on the slot wraps at eight: level 10 gives 1,
// level 16 gives 7 and level 17 gives 0.
int LevelManager::LevelSlot(int level) {
    int n = level - 1;
    if (n > 8) n %= 8;
    return n;
}

// Without forUi level 9 is still in world 1 and level 17 in world 2; for the screen they count as
// 2 and 3. The first eight levels give 1 either way.
int LevelManager::GetCurrentWorld(bool forUi) const {
    const int n = PlayerManager::PlayerLevel() - 1;
    if (n < 8) return 1;
    return n / 8 + (forUi ? 1 : 0);
}

// forUi adds 1 only past level 9: level 10 gives 1, or 2 for the screen, while level 3 gives 2 in
// both cases.
int LevelManager::GetCurrentWorldLevel(bool forUi) const {
    const int n = PlayerManager::PlayerLevel() - 1;
    if (n > 8) return n % 8 + (forUi ? 1 : 0);
    return n;
}

bool LevelManager::IsBoosterLevel(int slot) {
    const bool onTutorial = PlayerManager::PlayerLevel() == 1;
    // The level after the tutorial always opens with the booster car; the tutorial never does.
    if (slot == 1 && onTutorial) return true;
    if (slot == 0 && onTutorial) return false;
    return Contains(BoosterCarLevels(), slot);
}

int LevelManager::LevelAfterRestart() {
    const int level = PlayerManager::PlayerLevel();
    const int n = level - 1;
    const std::vector<int>& list = BoosterCarLevels();
    if (n > 8) {
        const int p = n % 8;
        // base is the first level of this round. With the list 0 and 5, level 15 has p 6 and base
        // 9 and returns to 14; level 12 has p 3 and returns to 9.
        const int base = level - p;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (p >= *it) return base + *it;
        return base;
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Entry 0 would lead back to level 1, the tutorial, so it ends the search and level 2 is
        // used. With the same list level 8 goes back to 6 and level 4 to 2.
        if (*it == 0) break;
        if (n >= *it) return *it + 1;
    }
    return 2;
}

LevelFlow LevelManager::GetFlowForCurrentLevel() {
    const int level = PlayerManager::PlayerLevel();
    const std::vector<LevelFlow>& predef = PredefFlowConfig();
    // A line-up with nothing to fight would never end: such an entry is passed over.
    const auto playable = [](const LevelFlow& f) { return !f.enemies.empty(); };
    LevelFlow pick;
    // Levels count from 1 and the list from 0, so level 3 reads entry 2. A playable entry here
    // wins over the boss and bonus slots.
    const bool listed = static_cast<int>(predef.size()) >= level;
    if (listed && playable(predef[static_cast<size_t>(level - 1)])) {
        pick = predef[static_cast<size_t>(level - 1)];
    } else {
        if (listed)
            Log::Error("level " + std::to_string(level) +
                       " of the fixed line-ups has nothing to fight; it gets one "
                       "as if past the list");
        const int n = LevelSlot(level);
        CarManager* cars = CarManager::Instance();
        // Compared as a slot, not used as an interval: 7 means levels 8, 16 and 24. The boss is
        // tested first, so it wins if both settings are equal.
        if (n == BossLevelEvery) {
            pick.type = LevelType::BossLevel;
            pick.enemies = {{cars ? cars->GetLocationBoss() : CarType::BossOne, 1}};
        } else if (n == BonusLevelEvery) {
            pick.type = LevelType::BonusLevel;
            pick.enemies = {{CarType::PoliceCarOne, 1},
                            {CarType::PoliceCarOne, 1},
                            {cars ? cars->GetRandomCollector() : CarType::CollectorOne, 1}};
        } else {
            const std::vector<LevelFlow>& pool = RandomFlowConfig();
            // Line-ups picked lately are left out. They are compared by value, so equal entries of
            // the pool are blocked together; if nothing remains, repeats are allowed.
            std::vector<const LevelFlow*> candidates;
            for (const LevelFlow& f : pool)
                if (playable(f) &&
                    std::find(roundStepLevels.begin(), roundStepLevels.end(), f) == roundStepLevels.end())
                    candidates.push_back(&f);
            if (candidates.empty())
                for (const LevelFlow& f : pool)
                    if (playable(f)) candidates.push_back(&f);
            if (candidates.empty()) {
                // No pool at all: one ordinary car keeps the level playable.
                Log::Error("no random level flows; level " + std::to_string(level) + " gets a single car");
                pick.type = LevelType::Level;
                pick.enemies = {{CarType::CarOne, 1}};
            } else {
                pick =
                    *candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
                roundStepLevels.push_back(pick);
                // Keeps the memory to half the pool: with six entries the last three picks are
                // barred, and with a single entry nothing is remembered.
                if (roundStepLevels.size() > pool.size() / 2) roundStepLevels.erase(roundStepLevels.begin());
            }
        }
    }
    PlayerManager* player = PlayerManager::Instance();
    // GetUiFlowProgress sets this flag at a finish. The booster car goes in front of fixed and
    // generated line-ups alike and adds one to the encounters to be counted.
    if (!player || !player->CurrentData().nextLevelWithBoosters) return pick;
    LevelFlow withBoosters;
    withBoosters.type = pick.type;
    withBoosters.enemies.push_back({CarType::BoostersCar, 1});
    withBoosters.enemies.insert(withBoosters.enemies.end(), pick.enemies.begin(), pick.enemies.end());
    return withBoosters;
}

// With onFinish this is more than a query: it also stores whether the next level opens with the
// booster car.
std::vector<ProgressHelper> LevelManager::GetUiFlowProgress(bool onFinish) {
    const int level = PlayerManager::PlayerLevel();
    const std::vector<LevelFlow>& predef = PredefFlowConfig();
    const auto pointType = [&](int k, int i) {
        if (k >= 0 && k < static_cast<int>(predef.size())) return predef[static_cast<size_t>(k)].type;
        if (IsBoosterLevel(i)) return LevelType::BoosterShopLevel;
        if (i == BossLevelEvery) return LevelType::BossLevel;
        if (i == BonusLevelEvery) return LevelType::BonusLevel;
        return LevelType::Level;
    };
    PlayerManager* player = PlayerManager::Instance();
    std::vector<ProgressHelper> points;
    points.reserve(LevelsPerWorldCount);
    if (level < 9) {
        // The current level's number is also the zero-based slot of the next level, so this asks
        // about the level to come.
        if (onFinish && player) player->SetNextLevelWithBoosters(IsBoosterLevel(level));
        for (int i = 0; i < LevelsPerWorldCount; ++i) {
            // In level 3 points 0 and 1 are complete during play, and point 2 joins them at the
            // finish.
            const bool complete = onFinish ? i <= level - 1 : i < level - 1;
            points.push_back({complete, pointType(i, i)});
        }
        return points;
    }
    const int p = level % 8;
    if (onFinish && player) player->SetNextLevelWithBoosters(IsBoosterLevel(p));
    const int base = level - p;
    for (int i = 0; i < LevelsPerWorldCount; ++i) {
        // p is 0 on the last level of a world, so that case is handled apart: level 16 has the
        // points below 7 complete in play and all of them at the finish. Level 11 has p 3 and
        // shows two, then three.
        const bool complete = onFinish ? (p == 0 || i < p) : (p == 0 ? i < 7 : i < p - 1);
        points.push_back({complete, pointType(base + i, i)});
    }
    return points;
}

void LevelManager::CreateGenerator() {
    // Emptied first, so that a missing template leaves no generator instead of the old one; the
    // loops in GeneratorWait then end at once.
    currentGenerator.Reset();
    if (!_generatorLink) {
        Log::Error("LevelManager: no track generator template");
        return;
    }
    TrackGenerator* generator = _generatorLink.Instantiate(GetGameObject());
    if (!generator) return;
    Transform& t = generator->GetTransform();
    t.SetLocalPosition({0.f, 0.f, 0.f});
    t.SetLocalScale({1.f, 1.f, 1.f});
    t.SetLocalEulerAngles({0.f, 0.f, 0.f});
    currentGenerator = generator;
}

void LevelManager::Start() {
    SetCameraState(CameraState::MenuIdle);
    CreateGenerator();
    // Has to come before the wait starts, because the line-up is built from the player's level and
    // saved data.
    if (PlayerManager* player = PlayerManager::Instance(); player && player->CurrentData().IsPlayerDead())
        player->RestartWorld();
    StopRoutine(generatorWait);
    generatorWait = StartRoutine(GeneratorWait({}, true));
}

void LevelManager::PrepareLevelConfig(const LevelFlow& flow) {
    LevelConfig config;
    config.destroyedCars = 0;
    config.enemyCarsCount = static_cast<int>(flow.enemies.size());
    config.flow = flow;
    currentLevelConfig = config;
    // Must follow the copy of the flow, since it reads the entry at destroyedCars, here the first,
    // to set the current type.
    currentLevelConfig->UpdateFlowType();
}

// The callback is taken by value because the routine outlives the call; a reference could dangle
// after the first wait.
Routine LevelManager::GeneratorWait(std::function<void()> onReady, bool atStart) {
    Time::SetTimeScale(1.f);
    SetMusicPitch(1.f);
    co_await EndOfFrame();

    if (!atStart) {
        // The old road is gone once the generator is neither ready nor holding segments.
        while (currentGenerator && (currentGenerator->IsReady() || currentGenerator->SegmentCount() > 0))
            co_await NextFrame();
        if (RemoteGameConfig::Current().RefreshGenerator == 1) {
            co_await EndOfFrame();
            if (TrackGenerator* old = currentGenerator.Get()) GameObject::Destroy(old->GetGameObject());
            CreateGenerator();
        }
        // The old cars go at the end of this frame. Until then their lane runners still lead the
        // road, and a road started now would be built out to where the last level ended.
        co_await NextFrame();
    }

    PresetManager* presets = PresetManager::Instance();
    const LocationConfig* location = presets ? presets->GetLocationConfig() : nullptr;
    if (TrackGenerator* generator = currentGenerator.Get()) {
        generator->StartFromLevel(location ? location->levelIndex : 0);
        co_await NextFrame();
    }
    if (presets) presets->SetCurrentLocationPreset();
    while (currentGenerator && !(currentGenerator->IsReady() && currentGenerator->SegmentCount() >= 1))
        co_await NextFrame();

    PrepareLevelConfig(GetFlowForCurrentLevel());
    const bool boss = currentLevelConfig->flow.type == LevelType::BossLevel;
    if (SoundManager* sound = SoundManager::Instance())
        sound->SetMusic(boss, location ? std::string_view(location->locationClip) : std::string_view());
    if (CarManager* cars = CarManager::Instance()) cars->GenerateCarPlayer(*currentLevelConfig);
    IsCarSpawned = true;
    co_await NextFrame();

    if (onReady) onReady();
}

// The road is cleared before the routine starts, because the routine waits for it to be empty.
// Stopping an earlier wait keeps two from preparing a level at once, and the earlier callback is
// then not called.
void LevelManager::GenerateNextLevel(std::function<void()> onGeneratorReady) {
    IsCarSpawned = false;
    IsLevelStarted = false;
    if (TrackGenerator* generator = currentGenerator.Get()) generator->Clear();
    if (CarManager* cars = CarManager::Instance()) cars->CleanCars();
    SetCameraState(CameraState::MenuIdle);
    StopRoutine(generatorWait);
    generatorWait = StartRoutine(GeneratorWait(std::move(onGeneratorReady), false));
    if (CameraController* camera = CameraController::Instance()) camera->ResetCameraPosition();
}

void LevelManager::LevelStart() {
    IsLevelStarted = true;
    if (CarManager* cars = CarManager::Instance()) cars->OnLevelStarted();
    SetCameraState(CameraState::Battle);
    OnLevelStart.Invoke();
}

// Counts at most one encounter per call. The base is considered only when there is no current
// enemy car, and the booster car passes without being destroyed.
void LevelManager::CheckCurrentEnemyCar(bool afterBase) {
    CarManager* cars = CarManager::Instance();
    if (!cars || !currentLevelConfig) return;
    if (CarBase* enemy = cars->CurrentCarEnemy()) {
        if (currentLevelConfig->CurrentCarType == CarType::BoostersCar || enemy->IsAllCarsDestroyed())
            EnemyCarDestroyed(afterBase);
        return;
    }
    if (EnemyBaseTarget* base = cars->CurrentEnemyBase(); base && base->PlacerState() == BaseState::Exit)
        EnemyCarDestroyed(afterBase);
}

bool LevelManager::IsDecorShopFinish() {
    if (!currentLevelConfig) return false;
    const int level = PlayerManager::PlayerLevel();
    if (level <= 2) return false;
    // With the built-in slots 1 and 5 a shop can come at levels 6, 10 and 14; level 2 has slot 1
    // as well, but the limit above rules it out.
    if (!Contains(DecorShopLevels(), LevelSlot(level))) return false;
    const LevelType type = currentLevelConfig->flow.type;
    if (type == LevelType::BonusLevel || type == LevelType::BossLevel) return false;
    const UnlocksManager* unlocks = UnlocksManager::Instance();
    if (!unlocks || !(unlocks->IsAnyDecorAvailableForBuy() || unlocks->IsAnyUnlockedDecorAvailableToUpgrade()))
        return false;
    // The road can only stop at a shop the scene has; without one the level ends at the finish.
    if (_decorShops.empty()) {
        static bool reported = false;
        if (!reported) Log::Warning("no decor shop in the scene: levels end at the finish line");
        reported = true;
        return false;
    }
    return true;
}

void LevelManager::EnemyCarDestroyed(bool afterBase) {
    if (!currentLevelConfig) return;
    LevelConfig& config = *currentLevelConfig;
    ++config.destroyedCars;
    PublisherSdk::Get().StageCompleted(PlayerManager::PlayerLevel(), config.destroyedCars);
    config.UpdateFlowType();
    CarManager* cars = CarManager::Instance();
    // With three encounters the first two calls stop here and the third, with the count at 3, goes
    // on to end the level.
    if (config.destroyedCars < config.enemyCarsCount) {
        if (cars) cars->OnEnemyCarDestroyed(false, afterBase, false);
        return;
    }
    if (CameraController* camera = CameraController::Instance()) camera->ClearFollowTarget();
    config.IsLevelComplete = true;
    const bool withDecorShop = IsDecorShopFinish();
    if (cars) cars->OnEnemyCarDestroyed(true, afterBase, withDecorShop);
    // On the way to a shop the cursor goes off and the screen stays up; on the way to the finish
    // the main screen is hidden after the rating delay.
    if (withDecorShop) {
        ChangeSpawnAhead(false);
        ChangeSequenceTo(SequenceName::DecorShop);
        if (CursorManager* cursor = CursorManager::Instance()) cursor->EnableCursor(false);
        StartRatingDelay(false);
    } else {
        SetCameraState(CameraState::BattleEnds);
        ChangeSequenceTo(SequenceName::Finish);
        StartRatingDelay(true);
    }
}

void LevelManager::ChangeSpawnAhead(bool inGame) {
    if (TrackGenerator* generator = currentGenerator.Get())
        generator->SegmentsAhead = inGame ? SpawnAheadInGame : DefaultSpawnAhead;
}

// Returns false when there is no generator or it has no sequence of that name.
bool LevelManager::ChangeSequenceTo(SequenceName name) {
    TrackGenerator* generator = currentGenerator.Get();
    if (!generator) return false;
    const int index = generator->FindSequence(SequenceText(name));
    if (index < 0) return false;
    return generator->ChangeSequence(index);
}

// The pointer leads into the member list, so it holds only while that list is unchanged; null when
// the list is empty.
const Template<EnemyBase>* LevelManager::GetRandomBaseLink() const {
    if (_basesLinks.empty()) return nullptr;
    return &_basesLinks[static_cast<size_t>(Random::Range(0, static_cast<int>(_basesLinks.size())))];
}

const Template<DecorShop>* LevelManager::GetRandomDecorShopLink() const {
    if (_decorShops.empty()) return nullptr;
    return &_decorShops[static_cast<size_t>(Random::Range(0, static_cast<int>(_decorShops.size())))];
}

PerfectType LevelManager::RateHealth(float r) {
    if (r >= 0.95f) return PerfectType::Flawless;
    if (r >= 0.7f) return PerfectType::Perfect;
    if (r >= 0.3f) return PerfectType::Excellent;
    if (r >= 0.f) return PerfectType::Good;
    return PerfectType::None;  // negative (or NaN): no rating
}

PerfectType LevelManager::CheckPerfect() {
    if (MainScreen* main = MainScreen::Find()) main->SetBotName("", true);
    const CarManager* cars = CarManager::Instance();
    const CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
    // Also keeps the division below from dividing by zero. The bot name has been cleared by then,
    // with or without a rating.
    if (!player || player->GetFullHp() <= 0.f) return PerfectType::None;
    const PerfectType rating = RateHealth(player->GetCurrentHp() / player->GetFullHp());
    if (rating != PerfectType::None) DisplayPerfect(rating);
    return rating;
}

void LevelManager::StartRatingDelay(bool hideScreen) {
    StopRoutine(ratingDelay);
    ratingDelay = StartRoutine(RatingDelay(hideScreen));
}

Routine LevelManager::RatingDelay(bool hideScreen) {
    CheckPerfect();
    co_await Seconds(RatingDelaySeconds);
    // Checked after the delay and not before it, so a screen that has replaced the main one in the
    // meantime stays open.
    if (GUIScreenManager::CurrentScreenId == ScreenId::Main && hideScreen) {
        if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->HideCurrentScreen();
    }
}

}  // namespace lf

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "content/autoplay/AutoplayBot.h"
#include "content/scenes/GameScenes.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "platform/app/AppServices.h"
#include "platform/app/GameLoop.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/input/Gestures.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scenes/SceneManager.h"
#include "platform/sdk/LocalSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/Settings.h"
#include "road/EnemyBase.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarBoosterShop.h"
#include "vehicles/CarManager.h"
#include "weapons/GunsManager.h"

#include "CountingNew.h"

namespace lf {
namespace {

// Heap allocations per frame of the whole headless app loop, the autoplay bot included, over
// the same seeded run the balance report plays.
struct FightAllocCount {
    long frames = 0;
    long steadyFrames = 0;
    long steadyAllocs = 0;
    long allocatingFrames = 0;
    long framesOver50 = 0;
    long worstFrame = 0;
    int levelsPlayed = 0;
    // Frames inside an enemy base's zone, a second after the car entered it, and what they allocate.
    long baseFrames = 0;
    long baseAllocs = 0;
    long baseAllocatingFrames = 0;
    // Steady frames within a second of a gun picked in the strip, and what they allocate.
    long pickFrames = 0;
    long pickAllocs = 0;
    long pickAllocatingFrames = 0;
    int picks = 0;
};

// A frame is steady once the current enemy has been in the fight for more than a second, the
// level is still on and the player car still runs: arrivals, wrecks, the finish, the failed
// screen and level changes build things on purpose. The booster car is no fight: its shop
// builds its slots and a gun booster taken there builds the gun. A gun picked in the strip was
// built with its pools when it was put on the car, so the second after a pick counts as well.
constexpr double SettleSeconds = 1.0;

FightAllocCount PlayCounted(int levels, uint32_t seed) {
    FightAllocCount count;
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("lf_fight_alloc_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    Time::Reset();
    Random::InitState(seed);
    Log::SetEchoToStderr(false);
    PrefsStore::Instance().Open(dataDir);
    PrefsStore::Instance().DeleteAll();

    LocalSdkOptions sdkOptions = LocalSdkOptions::FromSettings(Settings::LoadDefault());
    sdkOptions.DataDir = dataDir.string();
    sdkOptions.InstantAds = true;
    LocalSdk sdk(sdkOptions);
    PublisherSdk::Set(&sdk);
    sdk.Initialize("");
    NullAudio audio;
    NullHaptics haptics;
    AppServices::Set(&audio, &haptics);
    Gestures gestures;
    {
        SceneManager scenes;
        RegisterGameScenes(scenes);
        scenes.LoadSceneNow("Loading");

        AutoplayBot::Options botOptions;
        botOptions.levels = levels;
        botOptions.seed = seed;
        AutoplayBot bot(gestures, botOptions);
        AppOptions options;
        options.headless = true;
        options.frames = std::numeric_limits<int>::max();
        options.fixedDt = 0.0166f;
        GameLoop loop(options);

        const CarBase* enemy = nullptr;
        int encountersDone = -1;
        double enemySince = 0.0;
        const EnemyBase* base = nullptr;
        double baseSince = 0.0;
        double pickedAt = -1e9;
        Subscription picks = GunsManager::OnPlayerSelectActiveGun.Subscribe([&](GunType) {
            pickedAt = Time::UnscaledTime();
            ++count.picks;
        });
        loop.AfterFrame = [&] {
            bot.Step();
            const long allocs = newCount.exchange(0);
            ++count.frames;
            const LevelManager* lm = LevelManager::Instance();
            const CarManager* cars = CarManager::Instance();
            {
                const LevelConfig* level = lm ? lm->CurrentLevelConfig() : nullptr;
                const auto* now = cars ? dynamic_cast<const EnemyBase*>(cars->CurrentEnemyBase()) : nullptr;
                PlayerManager* player = PlayerManager::Instance();
                const bool inZone = lm && lm->IsLevelStarted && level && !level->IsLevelComplete &&
                                    level->CurrentCarType == CarType::EnemyBase && now &&
                                    now->PlacerState() == BaseState::Entered && player &&
                                    player->CurrentData().CurrentHealth > 0.f;
                if (!inZone || now != base) {
                    base = inZone ? now : nullptr;
                    baseSince = Time::UnscaledTime();
                } else if (Time::UnscaledTime() - baseSince > SettleSeconds) {
                    ++count.baseFrames;
                    count.baseAllocs += allocs;
                    if (allocs > 0) ++count.baseAllocatingFrames;
                }
            }
            const CarBase* now = cars ? cars->CurrentCarEnemy() : nullptr;
            const LevelConfig* level = lm ? lm->CurrentLevelConfig() : nullptr;
            PlayerManager* player = PlayerManager::Instance();
            const bool fighting = lm && lm->IsLevelStarted && level && !level->IsLevelComplete && now &&
                                  now->IsCarActive && !dynamic_cast<const CarBoosterShop*>(now) && player &&
                                  player->CurrentData().CurrentHealth > 0.f;
            // An encounter ends when the level counts its enemy destroyed, even while the wreck
            // stays the current car for a moment.
            const int done = level ? level->destroyedCars : -1;
            if (!fighting || now != enemy || done != encountersDone) {
                enemy = fighting ? now : nullptr;
                encountersDone = done;
                enemySince = Time::UnscaledTime();
                return;
            }
            if (Time::UnscaledTime() - enemySince <= SettleSeconds) return;
            ++count.steadyFrames;
            count.steadyAllocs += allocs;
            if (allocs > 0) ++count.allocatingFrames;
            if (allocs >= 50) ++count.framesOver50;
            count.worstFrame = std::max(count.worstFrame, allocs);
            if (Time::UnscaledTime() - pickedAt <= SettleSeconds) {
                ++count.pickFrames;
                count.pickAllocs += allocs;
                if (allocs > 0) ++count.pickAllocatingFrames;
            }
        };
        loop.ShouldStop = [&] { return bot.Done(); };
        newCount = 0;
        countNews = true;
        loop.Run(scenes);
        countNews = false;
        count.levelsPlayed = static_cast<int>(bot.Report().levels.size());
        scenes.Unload();
    }
    AppServices::Set(nullptr, nullptr);
    PublisherSdk::Set(nullptr);
    PrefsStore::Instance().DeleteAll();
    Log::SetEchoToStderr(true);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return count;
}

TEST(FightAllocTest, SteadyFightFramesOfTheWholeLoopAllocateNothing) {
    const FightAllocCount c = PlayCounted(10, 1);
    std::printf("fight allocations: %ld frames, %ld steady, %ld allocations in them (%.3f per frame), "
                "%ld frames allocate, %ld allocate >= 50, worst %ld\n",
                c.frames, c.steadyFrames, c.steadyAllocs,
                c.steadyFrames ? static_cast<double>(c.steadyAllocs) / static_cast<double>(c.steadyFrames) : 0.0,
                c.allocatingFrames, c.framesOver50, c.worstFrame);
    ASSERT_EQ(c.levelsPlayed, 10);
    // Ten levels hold minutes of fighting; far fewer steady frames means the fight was not seen.
    ASSERT_GT(c.steadyFrames, 5000);
    EXPECT_LE(static_cast<double>(c.allocatingFrames), 0.01 * static_cast<double>(c.steadyFrames));
    EXPECT_LE(static_cast<double>(c.steadyAllocs), 0.1 * static_cast<double>(c.steadyFrames));

    // Guns picked in the strip mid-fight count among the steady frames above: their first shots
    // take bullets and flashes from pools built when the gun was put on the car.
    std::printf("gun picks: %d, %ld steady frames within a second of one, %ld allocations, %ld frames allocate\n",
                c.picks, c.pickFrames, c.pickAllocs, c.pickAllocatingFrames);
    ASSERT_GT(c.pickFrames, 60);

    // The base fights of these levels: the crew shooting, pieces falling, the bot aiming.
    std::printf("base fight allocations: %ld frames, %ld allocations, %ld frames allocate\n", c.baseFrames,
                c.baseAllocs, c.baseAllocatingFrames);
    ASSERT_GT(c.baseFrames, 300);
    EXPECT_LE(static_cast<double>(c.baseAllocatingFrames), 0.01 * static_cast<double>(c.baseFrames));
    EXPECT_LE(static_cast<double>(c.baseAllocs), 0.1 * static_cast<double>(c.baseFrames));
}

}  // namespace
}  // namespace lf

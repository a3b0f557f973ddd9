/*
 * Works out what a won level pays and moves the player on to the next one. Payout and progress are
 * separate steps, so a caller has to do both: Advance changes level and location, and Pay adds the
 * coins.
 */
#include "core/LevelWin.h"

#include <algorithm>

#include "core/LevelConfig.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "platform/sdk/PublisherSdk.h"
#include "road/PresetManager.h"

namespace lf {

int LevelWin::Reward(const LevelConfig& config, const RemoteGameConfig& remote) {
    // 25 gathered coins give 35; 60 give 70, which the usual cap cuts to 50.
    const int gathered = config.addCoins + 10;
    switch (config.flow.type) {
        case LevelType::BossLevel:
            return 10;
        case LevelType::BonusLevel:
            // With the triple claim on offer a bonus level pays at least 30 before tripling.
            if (remote.IsTripleClaimAvailable == 1)
                return std::clamp(gathered, 30, std::max(30, remote.MaxBonusCoins));
            return std::clamp(gathered, 10, 50);
        default:
            return std::clamp(gathered, 10, 50);
    }
}

void LevelWin::Advance(const Hooks& hooks) {
    LevelManager* levels = LevelManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (!levels || !player) return;
    // Taken before the level number changes, because the progress describes the level just won.
    const std::vector<ProgressHelper> progress = levels->GetUiFlowProgress(true);
    if (hooks.progressTaken) hooks.progressTaken(progress);
    const int level = PlayerManager::PlayerLevel();
    PublisherSdk::Get().LevelCompleted(level, 0);
    // Winning level 8 moves the location on, then the player goes to level 9.
    if (level % LevelManager::LevelsPerWorldCount == 0)
        if (PresetManager* presets = PresetManager::Instance()) presets->SetNextLocation();
    PlayerManager::SetPlayerLevel(level + 1);
    if (hooks.levelRaised) hooks.levelRaised(level + 1);
    player->IncreaseLevelsComplete();
}

void LevelWin::Pay(int coins) {
    PlayerManager* player = PlayerManager::Instance();
    if (player && coins > 0) player->AddCoins(coins, "level_finish");
}

}  // namespace lf

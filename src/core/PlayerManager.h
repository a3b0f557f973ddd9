#pragma once
#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "core/PlayerData.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"

namespace lf {

// Everything about the player that survives a restart, on the prefs store. Every change is
// written at once; the record, coins and keys are also flushed at once, except a hit that leaves
// the car running: serialising the record and flushing the whole store on every hit of a fight
// would allocate and sync the disk many times a second, so such a hit stays in memory and goes
// out with the next save of the store (any flush, the app's save on focus loss or quit) or when
// the manager goes. A hit that wrecks the car is stored at once.
class PlayerManager : public ManagerSingleton<PlayerManager> {
public:
    static constexpr const char* LevelKey = "CURRENT_PLAYER_LEVEL";
    static constexpr const char* DifficultyKey = "DifficultyLevelsComplete";
    static constexpr const char* CoinsKey = "coinsAmount";
    static constexpr const char* KeysKey = "keysAmount";
    static constexpr const char* BestScoreKey = "CURRENT_PLAYER_BESTSCORE";
    static constexpr const char* DataKey = "CURRENT_PLAYER_DATA";

    static inline Event<> OnPlayerHpChanged;
    static inline Event<BoosterType, int> OnNewGunAdded;
    static inline Event<int, int> OnCoinsChanged;
    static inline Event<> OnLevelChanged;
    static inline Event<int, int> OnBestScoreChanged;
    static inline Event<int> OnKeysCountChanged;

    // Far beyond any real run, and small enough that level arithmetic never overflows. Stored
    // numbers outside their range (a level below 1, negative coins) are clamped where they are read,
    // with one log line, and the prefs file as it was is kept aside.
    static constexpr int MaxLevel = 1000000;

    // 1-based; level 1 is the tutorial. Values <= 0 or equal to the current one are ignored; larger
    // ones stop at MaxLevel.
    static int PlayerLevel();
    static void SetPlayerLevel(int level);
    static int DifficultyLevelsComplete();
    static void SetDifficultyLevelsComplete(int count);
    static int BestScore();
    static void SetBestScore(int score);

    int TotalKeys() const;
    void SetTotalKeys(int keys);
    int Coins() const;

    // Loaded on first use; an unreadable stored text gives a fresh record that opens the next
    // level with the booster car. Either way a damaged text is logged and the prefs file as it was
    // is kept aside.
    const PlayerData& CurrentData();

    // Spending is a negative amount. `place` names the source or sink for analytics. The balance
    // stays within 0..INT_MAX.
    void AddCoins(int amount, const std::string& place = "game");
    void DamagePlayer(float damage);
    void AddHealth(int percent);
    void AddArmor(int percent, bool notify);
    void AddGun(BoosterType type, int clipSize);
    void SetNextLevelWithBoosters(bool value);
    // The decor health bonus of the current car, keeping the health fraction.
    void RecalculatePlayerHp();
    void ResetPlayerData(bool restartWorld);
    void RestartWorld() { ResetPlayerData(true); }
    void RessurectPlayer();
    // Once per completed level, after the level number was advanced.
    void IncreaseLevelsComplete();

    // Drops the in-memory record so the next read loads the store again.
    void ForgetLoadedData() {
        data.reset();
        recordPending = false;
    }
    // A hit is held in memory, not yet in the store.
    bool IsRecordPending() const { return recordPending; }

    PlayerManager();
    ~PlayerManager() override;

private:
    void SetCoins(int coins);
    void SetCurrentData(const PlayerData& record);
    PlayerData& Data();
    // Writes a held hit into the store (the caller flushes).
    void WritePendingRecord();

    std::optional<PlayerData> data;
    bool recordPending = false;
    Subscription beforeSave;
};

}  // namespace lf

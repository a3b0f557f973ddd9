/*
 * Keeps the player's level, coins, keys, best score and run record in the preferences store and
 * announces changes through events. Plain numbers are read from the store on each call and clamped
 * there, while the run record is loaded once and cached. Most record changes copy the cached
 * record, edit the copy and hand it to SetCurrentData, which stores and saves it. Damage edits the
 * cache in place and only marks it pending; the pending record reaches the store before the next
 * save, on death or when the manager is destroyed.
 */
#include "core/PlayerManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/LevelManager.h"
#include "core/RemoteGameConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/PublisherSdk.h"

namespace lf {

namespace {

constexpr int IntMax = std::numeric_limits<int>::max();

PrefsStore& Prefs() {
    return PrefsStore::Instance();
}

// The file as it was read goes aside before the mended store is next written.
std::string KeptOriginal() {
    std::string where;
    // On success `where` names the kept file; on failure it is shown as the reason.
    if (Prefs().KeepOriginal(where)) return "; the original file is kept as " + where;
    return "; the original file could not be kept (" + where + ")";
}

// A stored number outside [lo, hi] is mended where it is read: one line, the file kept aside and
// the clamped value stored, so later reads are clean.
int ReadInt(const char* key, int def, int lo, int hi) {
    // A stored level of 0 with a range starting at 1 is logged, replaced by 1 and returned as 1.
    // The message is built before SetInt, so the original file is set aside first.
    const int v = Prefs().GetInt(key, def);
    if (v >= lo && v <= hi) return v;
    const int fixed = std::clamp(v, lo, hi);
    Log::Error(std::string("stored ") + key + " " + std::to_string(v) + " is outside " + std::to_string(lo) +
               ".." + std::to_string(hi) + "; using " + std::to_string(fixed) + KeptOriginal());
    Prefs().SetInt(key, fixed);
    return fixed;
}

}  // namespace

PlayerManager::PlayerManager() {
    // A save started anywhere in the game first receives the latest damage through this
    // subscription.
    beforeSave = Prefs().OnBeforeSave.Subscribe([this] { WritePendingRecord(); });
}

PlayerManager::~PlayerManager() {
    // The store is saved after the scene is gone when the window closes: hand it the last hits.
    WritePendingRecord();
}

void PlayerManager::WritePendingRecord() {
    // Does nothing when no damage has come in since the last write, so it can be called freely.
    if (!recordPending || !data) return;
    recordPending = false;
    Prefs().SetString(DataKey, JsonRecords::Write(*data));
}

int PlayerManager::PlayerLevel() {
    return ReadInt(LevelKey, 1, 1, MaxLevel);
}

void PlayerManager::SetPlayerLevel(int level) {
    if (level <= 0) return;
    level = std::min(level, MaxLevel);
    // Setting the level it already has raises no event.
    if (level == PlayerLevel()) return;
    Prefs().SetInt(LevelKey, level);
    OnLevelChanged.Invoke();
}

int PlayerManager::DifficultyLevelsComplete() {
    return ReadInt(DifficultyKey, 0, 0, MaxLevel);
}

void PlayerManager::SetDifficultyLevelsComplete(int count) {
    Prefs().SetInt(DifficultyKey, std::clamp(count, 0, MaxLevel));
}

int PlayerManager::BestScore() {
    return ReadInt(BestScoreKey, 0, 0, IntMax);
}

void PlayerManager::SetBestScore(int score) {
    const int old = BestScore();
    if (score <= 0 || score == old) return;
    Prefs().SetInt(BestScoreKey, score);
    OnBestScoreChanged.Invoke(old, score);
}

int PlayerManager::TotalKeys() const {
    return ReadInt(KeysKey, 0, 0, IntMax);
}

void PlayerManager::SetTotalKeys(int keys) {
    if (keys == TotalKeys()) return;
    Prefs().SetInt(KeysKey, keys);
    // Keys and coins are saved at once; the level and difficulty setters only change the store and
    // leave saving to a later call.
    Prefs().Save();
    OnKeysCountChanged.Invoke(keys);
}

int PlayerManager::Coins() const {
    return ReadInt(CoinsKey, 0, 0, IntMax);
}

void PlayerManager::SetCoins(int coins) {
    const int old = Coins();
    if (coins == old) return;
    Prefs().SetInt(CoinsKey, coins);
    Prefs().Save();
    OnCoinsChanged.Invoke(old, coins);
}

void PlayerManager::AddCoins(int amount, const std::string& place) {
    // The analytics events carry the balance from before the change, so it is read first.
    const int before = Coins();
    if (amount <= 0) {
        PublisherSdk::Get().SoftCurrencyOutcome(amount, before, place);
    } else {
        PublisherSdk::Get().SoftCurrencyIncome(amount, before, place);
    }
    // Summed in 64 bits because the int sum could overflow: 2147483000 + 1000 is clamped to
    // 2147483647.
    const std::int64_t wanted = static_cast<std::int64_t>(before) + amount;
    const int after = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, IntMax));
    if (after != wanted)
        Log::Warning("coins: " + std::to_string(before) + " + " + std::to_string(amount) + " is outside 0.." +
                     std::to_string(IntMax) + "; the balance is " + std::to_string(after));
    SetCoins(after);
}

// Loads the record on first use and returns the cached one afterwards. Edits made through the
// reference stay in memory until recordPending is set or the record is passed to SetCurrentData.
PlayerData& PlayerManager::Data() {
    if (data) return *data;
    const std::string text = Prefs().GetString(DataKey, "");
    if (text.empty()) {
        data = PlayerData::Fresh();
        return *data;
    }
    PlayerData record;
    std::vector<std::string> problems;
    if (PlayerData::FromStored(text, record, problems)) {
        // Each mended member is said once, since the next write stores the record without it.
        if (!problems.empty()) {
            const std::string kept = KeptOriginal();
            for (const std::string& p : problems) Log::Warning("stored player record: " + p + kept);
        }
    } else {
        // The run starts over with the booster car; the bad text stays stored until the next write.
        Log::Error("stored player record can't be read; starting a fresh one" + KeptOriginal());
    }
    data = std::move(record);
    return *data;
}

const PlayerData& PlayerManager::CurrentData() {
    return Data();
}

void PlayerManager::SetCurrentData(const PlayerData& record) {
    // Replaces the whole record, so callers start from a copy of Data(); that copy already holds
    // any pending damage, which is why the flag can be cleared. Clearing it before Save also keeps
    // the before-save hook from writing the record a second time.
    data = record;
    recordPending = false;
    Prefs().SetString(DataKey, JsonRecords::Write(*data));
    Prefs().Save();
}

// Armor absorbs damage first and health takes the rest: 50 damage against 20 armor and 100 health
// leaves 0 armor and 70 health.
void PlayerManager::DamagePlayer(float damage) {
    PlayerData& d = Data();  // in place: a copy of the record allocates
    if (d.CurrentArmor > 0.f) {
        if (d.CurrentArmor >= damage) {
            d.CurrentArmor -= damage;
        } else {
            const float oldArmor = d.CurrentArmor;
            d.CurrentArmor = 0.f;
            d.CurrentHealth -= damage - oldArmor;
        }
    } else {
        d.CurrentHealth -= damage;
    }
    // The inner max keeps the upper bound from dropping below 0, since std::clamp needs ordered
    // bounds.
    d.CurrentHealth = std::clamp(d.CurrentHealth, 0.f, std::max(d.MaxHealth, 0.f));
    d.CurrentArmor = std::clamp(d.CurrentArmor, 0.f, std::max(d.MaxArmor, 0.f));
    // A hit the player survives is only marked, which spares a JSON write per hit.
    if (d.CurrentHealth > 0.f) {
        recordPending = true;
        return;
    }
    // Death is written and saved at once instead of waiting for the next save.
    recordPending = true;
    WritePendingRecord();
    Prefs().Save();
}

// The percentage is of the cap, not of current health: with a cap of 300, 25 percent lifts 200 to
// 275, and 50 percent stops at 300.
void PlayerManager::AddHealth(int percent) {
    PlayerData d = Data();
    const float cap = std::max(d.MaxHealth, 0.f);
    d.CurrentHealth =
        std::clamp(d.CurrentHealth + static_cast<float>(percent) * 0.01f * d.MaxHealth, 0.f, cap);
    SetCurrentData(d);
    OnPlayerHpChanged.Invoke();
}

void PlayerManager::AddArmor(int percent, bool notify) {
    PlayerData d = Data();
    const float cap = std::max(d.MaxArmor, 0.f);
    d.CurrentArmor = std::clamp(d.CurrentArmor + static_cast<float>(percent) * 0.01f * d.MaxArmor, 0.f, cap);
    SetCurrentData(d);
    if (notify) OnPlayerHpChanged.Invoke();
}

void PlayerManager::AddGun(BoosterType type, int clipSize) {
    PlayerData d = Data();
    // A gun already held gets the new clip size in place of the old one; the two are not added.
    d.currentBoosters[type] = clipSize;
    SetCurrentData(d);
    OnNewGunAdded.Invoke(type, clipSize);
}

void PlayerManager::SetNextLevelWithBoosters(bool value) {
    PlayerData d = Data();
    d.nextLevelWithBoosters = value;
    SetCurrentData(d);
}

void PlayerManager::RecalculatePlayerHp() {
    const RemoteGameConfig& config = RemoteGameConfig::Current();
    PlayerData d = Data();
    const int oldBonus = d.addToHp;
    const float oldMax = d.MaxHealth;
    if (d.IsUpgradesOn()) {
        const UnlocksManager* unlocks = UnlocksManager::Instance();
        const int sum = unlocks ? unlocks->CurrentCarDecorHealthBonus(config.DecorLevelHP) : 0;
        // An unchanged bonus ends here, before anything is rescaled or written.
        if (sum == oldBonus) return;
        d.addToHp = sum;
        d.MaxHealth = config.defaultHealth + static_cast<float>(sum);
    } else {
        d.addToHp = 0;
        d.MaxHealth = config.defaultHealth;
    }
    if (oldMax > 0.f) {
        // Keeps the health fraction: 150 of 300 becomes 180 when the cap rises to 360.
        d.CurrentHealth = d.CurrentHealth / oldMax * d.MaxHealth;
    } else {
        // A zero cap has no fraction to keep; don't turn the health into NaN.
        d.CurrentHealth = std::min(d.CurrentHealth, d.MaxHealth);
    }
    SetCurrentData(d);
}

void PlayerManager::ResetPlayerData(bool restartWorld) {
    SetCurrentData(PlayerData::Fresh());
    // This copy is what the last line stores, so a record change made by an OnLevelChanged
    // listener in between is overwritten.
    PlayerData d = Data();
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        Log::Error("ResetPlayerData: no LevelManager; the level number stays");
    } else if (restartWorld) {
        const int level = levels->LevelAfterRestart();
        if (level == 2 || levels->IsBoosterLevel(0)) d.nextLevelWithBoosters = true;
        SetPlayerLevel(level);
        SetDifficultyLevelsComplete(0);
    } else if (levels->IsBoosterLevel(0)) {
        // Without a world restart the level number and difficulty count stay; only the booster car
        // flag can be set.
        d.nextLevelWithBoosters = true;
    }
    SetCurrentData(d);
}

void PlayerManager::RessurectPlayer() {
    SetDifficultyLevelsComplete(0);
    PlayerData d = Data();
    d.CurrentArmor = 0.f;
    d.CurrentHealth = RemoteGameConfig::Current().ressurectHealth;
    // Has to be stored before AddArmor, which takes its own copy from Data(). Armor was zeroed
    // above, so the player returns with just the ContinueArmor percentage of the cap, and no
    // health event is raised.
    SetCurrentData(d);
    AddArmor(RemoteGameConfig::Current().ContinueArmor, false);
}

// LevelWin::Advance calls this after raising the level, so the new level is compared: with a
// threshold of 5, winning level 4 already counts.
void PlayerManager::IncreaseLevelsComplete() {
    if (PlayerLevel() >= RemoteGameConfig::Current().damageMpAfterLvl)
        SetDifficultyLevelsComplete(DifficultyLevelsComplete() + 1);
}

}  // namespace lf

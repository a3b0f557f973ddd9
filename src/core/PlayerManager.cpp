#include "core/PlayerManager.h"

#include <algorithm>
#include <vector>

#include "core/LevelManager.h"
#include "core/RemoteGameConfig.h"
#include "core/UnlockHooks.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/PublisherSdk.h"

namespace lf {

namespace {
PrefsStore& Prefs() {
    return PrefsStore::Instance();
}
}  // namespace

int PlayerManager::PlayerLevel() {
    return Prefs().GetInt(LevelKey, 1);
}

void PlayerManager::SetPlayerLevel(int level) {
    if (level <= 0 || level == PlayerLevel()) return;
    Prefs().SetInt(LevelKey, level);
    OnLevelChanged.Invoke();
}

int PlayerManager::DifficultyLevelsComplete() {
    return Prefs().GetInt(DifficultyKey, 0);
}

void PlayerManager::SetDifficultyLevelsComplete(int count) {
    Prefs().SetInt(DifficultyKey, count);
}

int PlayerManager::BestScore() {
    return Prefs().GetInt(BestScoreKey, 0);
}

void PlayerManager::SetBestScore(int score) {
    const int old = BestScore();
    if (score <= 0 || score == old) return;
    Prefs().SetInt(BestScoreKey, score);
    OnBestScoreChanged.Invoke(old, score);
}

int PlayerManager::TotalKeys() const {
    return Prefs().GetInt(KeysKey, 0);
}

void PlayerManager::SetTotalKeys(int keys) {
    if (keys == TotalKeys()) return;
    Prefs().SetInt(KeysKey, keys);
    Prefs().Save();
    OnKeysCountChanged.Invoke(keys);
}

int PlayerManager::Coins() const {
    return Prefs().GetInt(CoinsKey, 0);
}

void PlayerManager::SetCoins(int coins) {
    const int old = Coins();
    if (coins == old) return;
    Prefs().SetInt(CoinsKey, coins);
    Prefs().Save();
    OnCoinsChanged.Invoke(old, coins);
}

void PlayerManager::AddCoins(int amount, const std::string& place) {
    const int before = Coins();
    if (amount <= 0) {
        PublisherSdk::Get().SoftCurrencyOutcome(amount, before, place);
    } else {
        PublisherSdk::Get().SoftCurrencyIncome(amount, before, place);
    }
    SetCoins(before + amount);
}

PlayerData& PlayerManager::Data() {
    if (data) return *data;
    const std::string text = Prefs().GetString(DataKey, "");
    PlayerData record = PlayerData::Fresh();
    if (text.empty()) {
        data = record;
        return *data;
    }
    if (JsonRecords::Read(text, record)) {
        data = record;
    } else {
        // The bad text stays stored until the next write; the run starts over with the booster car.
        Log::Error("stored player record can't be read; starting a fresh one");
        data = PlayerData::Fresh();
        data->nextLevelWithBoosters = true;
    }
    return *data;
}

const PlayerData& PlayerManager::CurrentData() {
    return Data();
}

void PlayerManager::SetCurrentData(const PlayerData& record) {
    data = record;
    Prefs().SetString(DataKey, JsonRecords::Write(*data));
    Prefs().Save();
}

void PlayerManager::DamagePlayer(float damage) {
    PlayerData d = Data();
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
    d.CurrentHealth = std::clamp(d.CurrentHealth, 0.f, std::max(d.MaxHealth, 0.f));
    d.CurrentArmor = std::clamp(d.CurrentArmor, 0.f, std::max(d.MaxArmor, 0.f));
    SetCurrentData(d);
}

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
        std::vector<int> levels;
        UnlockHooks::Get().CurrentCarDecorUpgradeLevels(levels);
        int sum = 0;
        for (int level : levels)
            if (level > 0) sum += level * config.DecorLevelHP;
        if (sum == oldBonus) return;
        d.addToHp = sum;
        d.MaxHealth = config.defaultHealth + static_cast<float>(sum);
    } else {
        d.addToHp = 0;
        d.MaxHealth = config.defaultHealth;
    }
    if (oldMax > 0.f) {
        d.CurrentHealth = d.CurrentHealth / oldMax * d.MaxHealth;
    } else {
        // A zero cap has no fraction to keep; don't turn the health into NaN.
        d.CurrentHealth = std::min(d.CurrentHealth, d.MaxHealth);
    }
    SetCurrentData(d);
}

void PlayerManager::ResetPlayerData(bool restartWorld) {
    SetCurrentData(PlayerData::Fresh());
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
        d.nextLevelWithBoosters = true;
    }
    SetCurrentData(d);
}

void PlayerManager::RessurectPlayer() {
    SetDifficultyLevelsComplete(0);
    PlayerData d = Data();
    d.CurrentArmor = 0.f;
    d.CurrentHealth = RemoteGameConfig::Current().ressurectHealth;
    SetCurrentData(d);
    AddArmor(RemoteGameConfig::Current().ContinueArmor, false);
}

void PlayerManager::IncreaseLevelsComplete() {
    if (PlayerLevel() >= RemoteGameConfig::Current().damageMpAfterLvl)
        SetDifficultyLevelsComplete(DifficultyLevelsComplete() + 1);
}

}  // namespace lf

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "platform/json/OrderedMap.h"

namespace lf {

struct RemoteGameConfig;

// The player car's run state, stored as one JSON object under "CURRENT_PLAYER_DATA". Member
// names are part of the stored form: never rename a field.
struct PlayerData {
    float MaxHealth = 300.f;
    float MaxArmor = 300.f;
    bool nextLevelWithBoosters = false;
    int addToHp = 0;
    float CurrentHealth = 300.f;
    float CurrentArmor = 0.f;
    // Gun boosters held, each with the clip size it was granted with.
    OrderedMap<BoosterType, int> currentBoosters{{BoosterType::Machinegun, 0}};

    // A record for a new run, from the tuning in force now.
    static PlayerData Fresh(const RemoteGameConfig& config);
    static PlayerData Fresh();
    // Reads the stored text into a fresh record. Members that can't be read keep the fresh value and
    // values outside their range are mended (a cap must be above 0, health and armor lie within
    // 0..their cap, bonus and clips are not negative); `problems` gets one line for each. False when
    // the text is no record at all: `out` is then a fresh record that opens with the booster car.
    static bool FromStored(std::string_view text, PlayerData& out, std::vector<std::string>& problems);

    bool IsUpgradesOn() const;
    bool IsPlayerDead() const { return CurrentHealth <= 0.f && CurrentArmor <= 0.f; }
    // 0 for a zero cap, so a broken record never yields NaN bars.
    float HpProgress() const { return MaxHealth > 0.f ? CurrentHealth / MaxHealth : 0.f; }
    float ArmorProgress() const { return MaxArmor > 0.f ? CurrentArmor / MaxArmor : 0.f; }
    bool IsHPFull() const { return CurrentHealth == MaxHealth; }
    bool IsArmorFull() const { return CurrentArmor == MaxArmor; }
};

template <class V>
void Describe(PlayerData& r, V& v) {
    v("MaxHealth", r.MaxHealth);
    v("MaxArmor", r.MaxArmor);
    v("nextLevelWithBoosters", r.nextLevelWithBoosters);
    v("addToHp", r.addToHp);
    v("CurrentHealth", r.CurrentHealth);
    v("CurrentArmor", r.CurrentArmor);
    v("currentBoosters", r.currentBoosters);
    v.WriteOnly("IsUpgradesOn", r.IsUpgradesOn());
}

}  // namespace lf

/*
 * Builds fresh player records from the remote tuning and turns stored JSON back into a usable
 * record. Reading starts from a fresh record, lays the stored members over it, then mends values
 * that are out of range, caps first. Each repair adds a line to the caller's problem list, so this
 * code does no logging itself.
 */
#include "core/PlayerData.h"

#include <charconv>

#include "core/RemoteGameConfig.h"
#include "platform/json/JsonRecords.h"

namespace lf {

namespace {

// Gives the shortest text that reads back as the same float, so 0.5 is shown as 0.5 and not
// 0.500000.
std::string Number(float v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

PlayerData PlayerData::Fresh(const RemoteGameConfig& config) {
    PlayerData d;
    d.MaxHealth = config.defaultHealth;
    d.MaxArmor = config.defaultHealth;  // the armor cap follows health, not defaultArmor
    d.CurrentHealth = config.defaultHealth;
    d.CurrentArmor = config.defaultArmor;
    d.currentBoosters.clear();
    d.currentBoosters[BoosterType::Machinegun] = 0;
    d.addToHp = 0;
    d.nextLevelWithBoosters = false;
    return d;
}

PlayerData PlayerData::Fresh() {
    return Fresh(RemoteGameConfig::Current());
}

bool PlayerData::FromStored(std::string_view text, PlayerData& out, std::vector<std::string>& problems) {
    const PlayerData fresh = Fresh();
    PlayerData record = fresh;
    JsonReadReport report;
    if (!JsonRecords::Read(text, record, &report)) {
        out = fresh;
        out.nextLevelWithBoosters = true;
        return false;
    }
    for (const std::string& m : report.InvalidMembers) problems.push_back("dropped " + m + ", which can't be read");
    // Unknown members get a line only when they sit under currentBoosters; others are passed over
    // silently.
    for (const std::string& m : report.UnknownMembers)
        if (m.rfind("currentBoosters.", 0) == 0) problems.push_back("dropped " + m + ", which can't be read");

    // The line is built before v is overwritten, because it quotes the old value.
    const auto mend = [&problems](const char* name, float& v, float fixed) {
        problems.push_back(std::string(name) + " " + Number(v) + " is out of range; using " + Number(fixed));
        v = fixed;
    };
    // A cap of 0 or below has no health to show; the tuning's cap stands in.
    if (!(record.MaxHealth > 0.f)) mend("MaxHealth", record.MaxHealth, fresh.MaxHealth > 0.f ? fresh.MaxHealth : 1.f);
    if (record.MaxArmor < 0.f) mend("MaxArmor", record.MaxArmor, 0.f);
    // Must follow the cap repairs: with a cap of 300, a stored health of 400 becomes 300.
    if (record.CurrentHealth < 0.f) mend("CurrentHealth", record.CurrentHealth, 0.f);
    if (record.CurrentHealth > record.MaxHealth) mend("CurrentHealth", record.CurrentHealth, record.MaxHealth);
    if (record.CurrentArmor < 0.f) mend("CurrentArmor", record.CurrentArmor, 0.f);
    if (record.CurrentArmor > record.MaxArmor) mend("CurrentArmor", record.CurrentArmor, record.MaxArmor);
    if (record.addToHp < 0) {
        problems.push_back("addToHp " + std::to_string(record.addToHp) + " is out of range; using 0");
        record.addToHp = 0;
    }
    // Bound by reference so the repair lands in the record itself.
    for (auto& [type, clip] : record.currentBoosters) {
        if (clip >= 0) continue;
        problems.push_back("currentBoosters." + EnumText(type) + " " + std::to_string(clip) +
                           " is out of range; using 0");
        clip = 0;
    }
    out = std::move(record);
    return true;
}

bool PlayerData::IsUpgradesOn() const {
    return RemoteGameConfig::Current().DecorUpgradeOn == 1;
}

}  // namespace lf

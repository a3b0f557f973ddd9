/*
 * Turns the publisher's JSON text into a checked settings record and derives a few values from it.
 * Reading starts from a record of defaults, so absent members keep them; a second pass over the
 * same member list then puts out-of-range numbers back. Bad input costs one member its remote
 * value, or the whole text if it is not an object, and is logged. The parsed record is cached
 * against the text it came from, and the names already reported are shared by all parses.
 */
#include "core/RemoteGameConfig.h"

#include <cstdio>
#include <map>
#include <set>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"
#include "platform/sdk/PublisherSdk.h"

namespace lf {

namespace {

// Names already reported, so a remote text read many times logs each stray member once.
std::set<std::string>& LoggedUnknown() {
    static std::set<std::string> names;
    return names;
}

constexpr double Lots = 1e6;
// Both ends are inclusive. Names must match those passed by Describe exactly, since a misspelt row
// would simply never apply.
constexpr RemoteGameConfig::Range ranges[] = {
    {"OutlineSize", 0, 100},        {"paintCost", 0, Lots},           {"NewCarProgress", 0, 100},
    {"NoThxDelay", 0, 60},          {"HeadHitMp", 0, Lots},           {"BlowSlowMoChance", 0, 100},
    {"GasCanChance", 0, 100},       {"BikersHelmed", 0, 100},         {"GasCanBikeChance", 0, 100},
    {"GunSoundCd", 0, 60},          {"ShowHitMp", 0, Lots},           {"MoneyDropChance", 0, 100},
    {"BaseCanChance", 0, 100},      {"BaseMoneyChance", 0, 100},      {"AppartSoundCd", 0, 60},
    {"JumperDamage", 0, Lots},      {"defaultHealth", 1, Lots},       {"defaultArmor", 0, Lots},
    {"ressurectHealth", 1, Lots},   {"HitMPPart", 0, Lots},           {"HitMPChar", 0, Lots},
    {"HitMPCharHead", 0, Lots},     {"MaxGunsInShop", 0, 100},        {"BossRewardCoins", 0, Lots},
    {"ThornsDamageMp", 0, Lots},    {"ThornsChance", 0, 100},         {"ThornsLevelOpen", 0, Lots},
    {"CarRoofHP", 0.01, Lots},      {"DecorVideoSlots", 0, 100},      {"BossGunsCount", 0, 100},
    {"ContinueArmor", 0, 100},      {"MaxBonusCoins", 0, Lots},       {"MaxDecorUpgrade", 0, 100},
    {"DecorLevelHP", 0, Lots},      {"DecorUpgradeVideoSlots", 0, 100}, {"damageMpBase", 0, Lots},
    {"damageMpStep", 0, Lots},      {"damageMpMax", 0, Lots},         {"damageMpAfterLvl", 0, Lots},
};

// Six significant digits at most, so the limit 1000000 appears in the log as 1e+06.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The numeric members of a record by name, as doubles.
struct NumberCollector {
    static constexpr bool IsReading = false;
    static constexpr bool IsWriting = false;
    std::map<std::string, double, std::less<>> values;
    template <class T>
    void operator()(const char* name, T& field) {
        // Text members are skipped at compile time, as they have no conversion to double.
        if constexpr (std::is_arithmetic_v<T>) values[name] = static_cast<double>(field);
    }
};

// Puts a member out of its range back to its default, with one line.
struct RangeGuard {
    static constexpr bool IsReading = false;
    static constexpr bool IsWriting = false;
    const std::map<std::string, double, std::less<>>& defaults;
    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (std::is_arithmetic_v<T>) {
            // A member without a row falls out of the loop with its remote value untouched.
            for (const RemoteGameConfig::Range& r : ranges) {
                if (std::string_view(r.member) != name) continue;
                const double v = static_cast<double>(field);
                if (v >= r.min && v <= r.max) return;
                // The lookup can't miss: the defaults were collected through the same Describe
                // that supplies this name.
                const double fallback = defaults.at(name);
                Log::Warning("remote game config: " + std::string(name) + " = " + Number(v) + " is out of its range " +
                             Number(r.min) + ".." + Number(r.max) + "; using " + Number(fallback));
                field = static_cast<T>(fallback);
                return;
            }
        }
    }
};

}  // namespace

std::span<const RemoteGameConfig::Range> RemoteGameConfig::Ranges() {
    return ranges;
}

RemoteGameConfig RemoteGameConfig::FromJson(std::string_view text) {
    RemoteGameConfig config;
    if (text.empty()) return config;
    JsonReadReport report;
    if (!JsonRecords::Read(text, config, &report)) {
        Log::Error("remote game config is not a JSON object; using the built-in values");
        // A new record rather than config, so nothing a failed read may have stored gets out.
        return RemoteGameConfig{};
    }
    RemoteGameConfig defaults;
    NumberCollector collected;
    // Must come before the guard's pass, which takes its fallbacks from this map.
    Describe(defaults, collected);
    RangeGuard guard{collected.values};
    Describe(config, guard);
    for (const std::string& name : report.UnknownMembers) {
        if (LoggedUnknown().insert(name).second) Log::Warning("remote game config: unknown member " + name);
    }
    for (const std::string& name : report.InvalidMembers) {
        // The "!" prefix keeps the two kinds of report apart in the shared set, so one name can be
        // logged once for each.
        if (LoggedUnknown().insert("!" + name).second)
            Log::Warning("remote game config: member of the wrong kind kept its default: " + name);
    }
    return config;
}

// The reference stays valid, but the record behind it is overwritten when the text changes; copy a
// value that must stay fixed.
const RemoteGameConfig& RemoteGameConfig::Current() {
    static std::string lastText;
    static RemoteGameConfig current;
    static bool parsed = false;
    const std::string& text = PublisherSdk::Get().RemoteConfigJson();
    // The flag makes the first call parse even when the text is empty and so equals the initial
    // lastText.
    if (!parsed || text != lastText) {
        current = FromJson(text);
        lastText = text;
        parsed = true;
    }
    return current;
}

float RemoteGameConfig::EnemyDamageMultiplier(int difficultyLevelsComplete) const {
    float mp = damageMpBase + damageMpStep * static_cast<float>(difficultyLevelsComplete);
    // Upper bound first: a max below the base must not push the result under the base.
    if (mp > damageMpMax) mp = damageMpMax;
    // With base 1, step 0.3 and max 2, five levels give 2.5, cut to 2; with max 0.5 the result is
    // cut to 0.5, then raised to 1.
    if (mp < damageMpBase) mp = damageMpBase;
    return mp;
}

int RemoteGameConfig::BoosterShopVariantIndex() const {
    // BoosterShopVar has no row in the range table, so it is bounded here: 3 or -1 gives 0.
    return BoosterShopVar >= 0 && BoosterShopVar <= 2 ? BoosterShopVar : 0;
}

}  // namespace lf

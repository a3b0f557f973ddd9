// The remote configuration on any text, twice: the text as the whole configuration, and the text as
// the value of every member that holds JSON of its own. Every reader the game has for those members
// reads it as the game does; what they accept lies in its range and writes back to the same text.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/LevelFlow.h"
#include "core/RemoteGameConfig.h"
#include "core/RemoteList.h"
#include "platform/json/JsonDocument.h"
#include "platform/sdk/RemoteConfigLoader.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CharactersHealth.h"
#include "weapons/BoosterConfig.h"

namespace lf::fuzz {
namespace {

Managers* managers = nullptr;

constexpr const char* JsonMembers[] = {"PredefFlow",  "RandomFlow",         "HealthConfig",    "HealthCharsConfig",
                                       "GunsConfig",  "BoostersConfig",     "decorCost",       "defaultUnlockedGuns",
                                       "LevelBoosterCars", "LevelDecorShop", "DecorUpgradeCost"};

template <class T>
void ListMember(const std::string& text, const char* name) {
    std::vector<T> list;
    if (RemoteList<T>::Parse(text, name, list)) RequireStable(list, name);
}

// Every reader of a JSON-valued member, over the configuration the service now holds.
void ReadEveryMember() {
    const RemoteGameConfig& c = RemoteGameConfig::Current();
    ListMember<LevelFlow>(c.PredefFlow, "PredefFlow");
    ListMember<LevelFlow>(c.RandomFlow, "RandomFlow");
    ListMember<int>(c.LevelBoosterCars, "LevelBoosterCars");
    ListMember<int>(c.LevelDecorShop, "LevelDecorShop");
    ListMember<CarHealth>(c.HealthConfig, "HealthConfig");
    ListMember<CharactersHealth>(c.HealthCharsConfig, "HealthCharsConfig");

    std::vector<BoosterConfig> boosters;
    if (RemoteList<BoosterConfig>::Parse(c.BoostersConfig, "BoostersConfig", boosters)) RequireStable(boosters, "boosters");

    GunsManager& guns = *managers->guns;
    for (int t = 0; t <= static_cast<int>(GunType::ZBeam); ++t) {
        if (const GunConfig* g = guns.GetGunConfigByType(static_cast<GunType>(t))) {
            Require(GunsManager::CheckGunConfig(*g) == nullptr, "the gun catalogue holds an unusable gun",
                    JsonRecords::Write(*g));
            RequireStable(*g, "gun");
        }
    }
    const std::vector<GunType>& unlocked = guns.UnlockedGuns();
    for (std::size_t i = 0; i < unlocked.size(); ++i) {
        Require(unlocked[i] != GunType::None && EnumName(unlocked[i]), "an unlocked gun of no known type");
        for (std::size_t j = 0; j < i; ++j) Require(unlocked[i] != unlocked[j], "a gun unlocked twice");
    }
    RequireStable(unlocked, "unlocked guns");

    UnlocksManager& unlocks = *managers->unlocks;
    Require(!unlocks.DecorCost().empty(), "no decor prices");
    for (const DecorCostConfig& cost : unlocks.DecorCost()) {
        Require(cost.type != CarDecorType::None && EnumName(cost.type), "decor prices of no known type");
        for (int p : cost.cost) Require(p >= 0, "a negative decor price");
    }
    RequireStable(unlocks.DecorCost(), "decor prices");
    Require(!unlocks.DecorUpgradeCost().empty(), "no upgrade prices");
    Require(unlocks.MaxDecorUpgrade() >= 0, "a negative upgrade cap");
    for (int level = -1; level <= 7; ++level) Require(unlocks.DecorUpgradePrice(level) >= 0, "a negative upgrade price");
    for (CarDecorType type : unlocks.availableDecorType)
        for (int page = 0; page < 4; ++page) Require(unlocks.DecorBuyPrice(type, page) >= 0, "a negative buying price");
}

}  // namespace
}  // namespace lf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lf::fuzz::QuietLog();
    lf::fuzz::managers = new lf::fuzz::Managers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lf;
    using namespace lf::fuzz;
    const std::string text(Text(data, size));

    // The whole configuration.
    const std::string json = RemoteConfigLoader::FromText(text, "fuzz input");
    Require(RemoteConfigLoader::FromText(json, "fuzz again") == json, "the loader's own text reads differently", json);
    RequireStable(RemoteGameConfig::FromJson(json), "remote config");
    managers->Reset(json);
    ReadEveryMember();

    // The text as the value of every JSON-valued member.
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    for (const char* name : JsonMembers) members[name] = text;
    managers->Reset(JsonDocument::Dump(members));
    ReadEveryMember();
    return 0;
}

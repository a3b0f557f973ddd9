#include "core/RemoteGameConfig.h"

#include <set>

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

}  // namespace

RemoteGameConfig RemoteGameConfig::FromJson(std::string_view text) {
    RemoteGameConfig config;
    if (text.empty()) return config;
    JsonReadReport report;
    if (!JsonRecords::Read(text, config, &report)) {
        Log::Error("remote game config is not a JSON object; using the built-in values");
        return RemoteGameConfig{};
    }
    for (const std::string& name : report.UnknownMembers) {
        if (LoggedUnknown().insert(name).second) Log::Warning("remote game config: unknown member " + name);
    }
    for (const std::string& name : report.InvalidMembers) {
        if (LoggedUnknown().insert("!" + name).second)
            Log::Warning("remote game config: member of the wrong kind kept its default: " + name);
    }
    return config;
}

const RemoteGameConfig& RemoteGameConfig::Current() {
    static std::string lastText;
    static RemoteGameConfig current;
    static bool parsed = false;
    const std::string& text = PublisherSdk::Get().RemoteConfigJson();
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
    if (mp < damageMpBase) mp = damageMpBase;
    return mp;
}

int RemoteGameConfig::BoosterShopVariantIndex() const {
    return BoosterShopVar >= 0 && BoosterShopVar <= 2 ? BoosterShopVar : 0;
}

}  // namespace lf

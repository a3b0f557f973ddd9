/*
 * Reads the gun catalogue from its JSON asset once and hands out one shared copy, with a default
 * blast for launchers the catalogue does not list.
 */
#include "content/weapons/GunsTuning.h"

#include <string>

#include "content/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"

namespace lf {

bool GunsTuning::Parse(const std::string& text, GunsTuning& out) {
    GunsTuning t;
    // Reading goes into a local first, so a failed parse leaves the caller's tuning as it was.
    if (!JsonRecords::Read(text, t)) return false;
    out = std::move(t);
    return true;
}

GunsTuning GunsTuning::Load() {
    GunsTuning t;
    std::string text;
    if (!AssetPaths::ReadText("tuning/guns.json", text)) return t;
    if (!Parse(text, t)) Log::Error("tuning/guns.json is not a gun catalogue; the guns have no tuning");
    return t;
}

const GunsTuning& GunsTuning::Get() {
    static const GunsTuning tuning = Load();
    return tuning;
}

RocketSplashTuning GunsTuning::SplashFor(GunType type) const {
    for (const RocketSplashTuning& s : rocketSplash)
        if (s.type == type) return s;
    // A type without an entry gets radius 3 and 4 drops per view.
    RocketSplashTuning fallback;
    fallback.type = type;
    return fallback;
}

}  // namespace lf

/*
 * Reads the booster catalogue from JSON and keeps one shared copy for the process.
 */
#include "content/weapons/BoostersTuning.h"

#include "content/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"

namespace lf {

bool BoostersTuning::Parse(const std::string& text, BoostersTuning& out) {
    // Reading into a local leaves `out` untouched on failure, which is why Load still returns
    // empty lists after a failed Parse.
    BoostersTuning t;
    if (!JsonRecords::Read(text, t)) return false;
    out = std::move(t);
    return true;
}

BoostersTuning BoostersTuning::Load() {
    BoostersTuning t;
    std::string text;
    if (!AssetPaths::ReadText("tuning/boosters.json", text)) return t;
    if (!Parse(text, t)) Log::Error("tuning/boosters.json is not a booster catalogue; there are no boosters");
    return t;
}

const BoostersTuning& BoostersTuning::Get() {
    // Initialised on the first call, so later changes to the file are not picked up.
    static const BoostersTuning tuning = Load();
    return tuning;
}

}  // namespace lf

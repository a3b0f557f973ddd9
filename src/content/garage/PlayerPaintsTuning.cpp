/*
 * Reads the garage's paint list from a JSON file on first use and hands that one read-only copy to
 * later callers.
 */
#include "content/garage/PlayerPaintsTuning.h"

#include "content/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"

namespace lf {

bool PlayerPaintsTuning::Parse(const std::string& text, PlayerPaintsTuning& out) {
    PlayerPaintsTuning t;
    // Reads into a local, so a failed read leaves `out` untouched and Load returns its defaults.
    if (!JsonRecords::Read(text, t)) return false;
    out = std::move(t);
    return true;
}

PlayerPaintsTuning PlayerPaintsTuning::Load() {
    PlayerPaintsTuning t;
    std::string text;
    if (!AssetPaths::ReadText("tuning/player_paints.json", text)) return t;
    if (!Parse(text, t)) Log::Error("tuning/player_paints.json is not a paint list; the cars keep their own paint");
    return t;
}

const PlayerPaintsTuning& PlayerPaintsTuning::Get() {
    static const PlayerPaintsTuning tuning = Load();
    return tuning;
}

}  // namespace lf

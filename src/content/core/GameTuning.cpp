#include "content/core/GameTuning.h"

#include <charconv>

#include "content/AssetPaths.h"
#include "content/core/LocationAsset.h"
#include "content/core/PaintAsset.h"
#include "content/core/RosterTuning.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"

namespace lf {

namespace {

template <class T>
bool ReadAsset(const char* file, T& out) {
    std::string text;
    if (!AssetPaths::ReadText(std::string("tuning/") + file, text)) return false;
    JsonReadReport report;
    if (!JsonRecords::Read(text, out, &report)) {
        Log::Error(std::string("asset tuning/") + file + " is not valid JSON of the expected shape");
        return false;
    }
    for (const std::string& m : report.UnknownMembers)
        Log::Warning(std::string("tuning/") + file + ": unknown " + m);
    for (const std::string& m : report.InvalidMembers)
        Log::Warning(std::string("tuning/") + file + ": invalid " + m);
    return true;
}

glm::vec4 Color(const std::string& text, const char* what) {
    if (auto c = GameTuning::ParseColor(text)) return *c;
    Log::Error(std::string("bad colour for ") + what + ": '" + text + "'");
    return glm::vec4(1.f);
}

ColorPreset ToPreset(const PaintAsset& p) {
    return {Color(p.botColor, "botColor"), Color(p.botColorHighlight, "botColorHighlight"),
            Color(p.botColorShadow, "botColorShadow")};
}

}  // namespace

std::optional<glm::vec4> GameTuning::ParseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i;
        const auto r = std::from_chars(first, first + 2, value, 16);
        if (r.ec != std::errc() || r.ptr != first + 2) return std::nullopt;
        channels[i / 2] = static_cast<float>(value) / 255.f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

GameTuning GameTuning::Load() {
    GameTuning t;
    bool ok = true;
    ok &= ReadAsset("predef_flow.json", t.predefFlow);
    ok &= ReadAsset("random_flow.json", t.randomFlow);
    ok &= ReadAsset("car_health.json", t.carsHealth);
    ok &= ReadAsset("chars_health.json", t.charsHealth);

    RosterTuning roster;
    ok &= ReadAsset("roster.json", roster);
    t.randomBosses = roster.randomBosses;
    t.randomCollectors = roster.randomCollectors;
    t.botNames = roster.botNames;
    t.botTeamNames = roster.botTeamNames;
    t.botBasesNames = roster.botBasesNames;

    std::vector<LocationAsset> locations;
    ok &= ReadAsset("locations.json", locations);
    for (const LocationAsset& a : locations) {
        LocationConfig c;
        c.type = a.type;
        c.levelIndex = a.levelIndex;
        c.locationClip = a.locationClip;
        c.locationBoss = a.locationBoss;
        c.locationBossName = a.locationBossName;
        c.uiSprite = a.uiSprite;
        c.cameraColor = Color(a.cameraColor, "cameraColor");
        c.fogColor = Color(a.fogColor, "fogColor");
        c.dustColor = Color(a.dustColor, "dustColor");
        c.floorColor = Color(a.floorColor, "floorColor");
        c.floorColorHighlight = Color(a.floorColorHighlight, "floorColorHighlight");
        c.floorColorShadow = Color(a.floorColorShadow, "floorColorShadow");
        c.roadsideProps = a.roadsideProps;
        t.locations.push_back(std::move(c));
    }

    EnemyPaintsAsset paints;
    ok &= ReadAsset("enemy_paints.json", paints);
    for (const PaintAsset& p : paints.presets) t.presets.push_back(ToPreset(p));
    for (const PaintAsset& p : paints.charPresets) t.charPresets.push_back(ToPreset(p));
    t.complete = ok;
    return t;
}

const GameTuning& GameTuning::Get() {
    static const GameTuning tuning = Load();
    return tuning;
}

}  // namespace lf

/*
 * Reads the JSON files under tuning and converts them into one GameTuning. Files whose records
 * already have the final form are read straight into it; locations, paints, cars and motion go
 * through asset structs of plain text and numbers, which the helpers here check and convert. A bad
 * value costs a log line and is replaced by a default or dropped, so one mistake does not discard
 * the rest of its file. Get keeps a single loaded copy for the process, while Load reads the files
 * afresh on each call.
 */
#include "content/core/GameTuning.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "content/AssetPaths.h"
#include "content/core/CarAsset.h"
#include "content/core/LocationAsset.h"
#include "content/core/MotionAsset.h"
#include "content/core/PaintAsset.h"
#include "content/core/RosterTuning.h"
#include "content/models/BossModels.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecords.h"

namespace lf {

namespace {

// Returns false only when the text cannot be read or does not parse into the expected shape.
// Unknown or invalid members are logged as warnings and the read still counts as a success, so
// they do not clear GameTuning::complete.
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

// Text that does not parse becomes opaque white with an error line naming the field, so callers
// always get a usable colour.
glm::vec4 Color(const std::string& text, const char* what) {
    if (auto c = GameTuning::ParseColor(text)) return *c;
    Log::Error(std::string("bad colour for ") + what + ": '" + text + "'");
    return glm::vec4(1.f);
}

ColorPreset ToPreset(const PaintAsset& p) {
    return {Color(p.botColor, "botColor"), Color(p.botColorHighlight, "botColorHighlight"),
            Color(p.botColorShadow, "botColorShadow")};
}

// A number of the file within [lo, hi], else its default and a line.
float InRange(float value, float lo, float hi, float fallback, const std::string& what) {
    // The bounds are inclusive and NaN or infinity is refused. A car scale of 12 against 0.1 to 10
    // is logged and becomes the fallback 1.
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    Log::Warning("tuning: " + what + " out of range (" + std::to_string(value) + "), using " +
                 std::to_string(fallback));
    return fallback;
}

template <class E>
bool Named(const std::string& name, E& out, const std::string& what) {
    if (EnumFromName(name, out)) return true;
    Log::Warning("tuning: unknown " + what + " '" + name + "'");
    return false;
}

// Keys out of order or at a time already taken are refused with a line; an empty list stays empty.
AnimationCurve Curve(const std::vector<KeyAsset>& keys, const std::string& what) {
    AnimationCurve curve;
    for (const KeyAsset& k : keys) {
        // Time and value must be finite, but a tangent only has to be a number: an infinite slope
        // is let through to AddKey, a NaN is not.
        const bool finite = std::isfinite(k.time) && std::isfinite(k.value) && !std::isnan(k.inTangent) &&
                            !std::isnan(k.outTangent);
        if (!finite || curve.AddKey({k.time, k.value, k.inTangent, k.outTangent}) < 0)
            Log::Warning("tuning: " + what + " has a bad key at " + std::to_string(k.time));
    }
    return curve;
}

glm::vec3 Vec3(const std::vector<float>& v, glm::vec3 fallback, const std::string& what) {
    // An empty list means the vector was left out, so the fallback is used without a warning.
    // Otherwise it takes exactly three finite numbers below 10000 in magnitude: [0, 5, 20000] is
    // refused as a whole.
    if (v.empty()) return fallback;
    if (v.size() == 3 && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]) &&
        std::fabs(v[0]) < 1e4f && std::fabs(v[1]) < 1e4f && std::fabs(v[2]) < 1e4f)
        return {v[0], v[1], v[2]};
    Log::Warning("tuning: " + what + " is not [x, y, z]");
    return fallback;
}

// Seconds of a motion.
constexpr float MaxSeconds = 60.f;

// Keeps the order of the file. A record with an unknown type is dropped, since nothing could look
// it up; faults in its other fields are repaired and the car stays.
std::vector<CarTuning> ToCars(const std::vector<CarAsset>& assets) {
    std::vector<CarTuning> cars;
    for (const CarAsset& a : assets) {
        CarTuning c;
        if (!Named(a.type, c.type, "car type")) continue;
        const std::string what = "car " + a.type;
        // Compared by the parsed type against the cars already accepted, so the result holds at
        // most one record per type and GameTuning::Car has a single match.
        if (std::any_of(cars.begin(), cars.end(), [&](const CarTuning& o) { return o.type == c.type; })) {
            Log::Warning("tuning: " + what + " is listed twice; the first record counts");
            continue;
        }
        const auto& models = AllCarModelKinds();
        // A valid enum name is not enough: the kind must also be among the car models or be a
        // boss, because CarType has values, such as None, that serve as no model.
        if (!EnumFromName(a.model, c.model) ||
            (std::find(models.begin(), models.end(), c.model) == models.end() && !IsBossKind(c.model))) {
            Log::Warning("tuning: " + what + " has no model '" + a.model + "'; drawn as CarOne");
            c.model = CarType::CarOne;
        }
        for (const CarPaintAsset& p : a.variants)
            c.variants.push_back(
                {Color(p.body, (what + " body").c_str()), Color(p.stripe, (what + " stripe").c_str())});
        // Guarantees at least one variant, since each paint stands for one view of the car.
        if (c.variants.empty()) {
            Log::Warning("tuning: " + what + " has no paint; one plain variant");
            c.variants.emplace_back();
        }
        for (const std::string& slot : a.crewSlots) {
            AnimationType kind = AnimationType::None;
            if (Named(slot, kind, what + " crew slot")) c.crewSlots.push_back(kind);
        }
        c.scale = InRange(a.scale, 0.1f, 10.f, 1.f, what + " scale");
        cars.push_back(std::move(c));
    }
    return cars;
}

// Converts the motion records, using the defaults of the target structs as fallbacks in many
// places. Offset and camera state entries with an unknown name are skipped, and the remaining ones
// keep their order.
MotionTuning ToMotion(const MotionAsset& a) {
    MotionTuning m;
    m.carPushCurve = Curve(a.carPushCurve, "carPushCurve");
    for (const OffsetAsset& o : a.playerOffsets) {
        PlayerOffsetConfig c;
        if (!Named(o.type, c.type, "offset type")) continue;
        const std::string what = "playerOffsets " + o.type;
        c.fullTime = InRange(o.fullTime, 0.f, MaxSeconds, c.fullTime, what + " fullTime");
        c.offsetX = InRange(o.offsetX, -50.f, 50.f, c.offsetX, what + " offsetX");
        // The swerve curves are assigned even when the file gives no keys, so a missing one ends
        // up empty.
        c.forwardX = Curve(o.forwardX, what + " forwardX");
        c.backX = Curve(o.backX, what + " backX");
        c.rotateYMin = InRange(o.rotateYMin, -180.f, 180.f, 0.f, what + " rotateYMin");
        c.rotateYMax = InRange(o.rotateYMax, -180.f, 180.f, 0.f, what + " rotateYMax");
        c.forwardY = Curve(o.forwardY, what + " forwardY");
        c.backY = Curve(o.backY, what + " backY");
        m.playerOffsets.push_back(std::move(c));
    }
    for (const CameraStateAsset& s : a.cameraStates) {
        CameraStateConfig c;
        if (!Named(s.state, c.stateType, "camera state")) continue;
        const std::string what = "cameraStates " + s.state;
        c.posOffset = Vec3(s.posOffset, c.posOffset, what + " posOffset");
        c.rotateOffset = Vec3(s.rotateOffset, c.rotateOffset, what + " rotateOffset");
        c.posOffsetSpeed = InRange(s.posOffsetSpeed, 0.f, MaxSeconds, 1.f, what + " posOffsetSpeed");
        c.rotateOffsetSpeed = InRange(s.rotateOffsetSpeed, 0.f, MaxSeconds, 1.f, what + " rotateOffsetSpeed");
        // Unlike the swerve curves, a camera curve without keys keeps the default of its config.
        // The test is on the file's list, so a list whose keys are all refused still replaces the
        // default with an empty curve.
        if (!s.posCurve.empty()) c.posCurve = Curve(s.posCurve, what + " posCurve");
        if (!s.rotateCurve.empty()) c.rotateCurve = Curve(s.rotateCurve, what + " rotateCurve");
        c.delay = InRange(s.delay, 0.f, MaxSeconds, 0.f, what + " delay");
        m.cameraStates.push_back(std::move(c));
    }
    const CameraAsset& ca = a.camera;
    CameraTuning& ct = m.camera;
    ct.hitOffset = InRange(ca.hitOffset, -50.f, 50.f, ct.hitOffset, "camera hitOffset");
    ct.hitOffsetTime = InRange(ca.hitOffsetTime, 0.f, MaxSeconds, ct.hitOffsetTime, "camera hitOffsetTime");
    if (!ca.hitOffsetCurve.empty()) ct.hitOffsetCurve = Curve(ca.hitOffsetCurve, "camera hitOffsetCurve");
    ct.cameraPosOffset = Vec3(ca.cameraPosOffset, ct.cameraPosOffset, "camera cameraPosOffset");
    ct.cameraRotateOffset = Vec3(ca.cameraRotateOffset, ct.cameraRotateOffset, "camera cameraRotateOffset");
    ct.rotateAndPosTimer =
        InRange(ca.rotateAndPosTimer, 0.f, MaxSeconds, ct.rotateAndPosTimer, "camera rotateAndPosTimer");
    ct.slowMoDownTime =
        InRange(ca.slowMoDownTime, 0.f, MaxSeconds, ct.slowMoDownTime, "camera slowMoDownTime");
    ct.slowMoUpTime = InRange(ca.slowMoUpTime, 0.f, MaxSeconds, ct.slowMoUpTime, "camera slowMoUpTime");
    return m;
}

}  // namespace

// Accepts only the two exact lengths, 7 and 9 characters. Alpha starts at 1 and is overwritten
// only by the longer form.
std::optional<glm::vec4> GameTuning::ParseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    // Here i counts the digits after '#', two per channel. "#FF8000" runs with i = 0, 2 and 4,
    // reading 255, 128 and 0, which gives (1, 0.502, 0, 1); nine characters add a step at i = 6
    // for alpha.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i;
        const auto r = std::from_chars(first, first + 2, value, 16);
        // Checking the end pointer matters because from_chars succeeds on a partial number: "1G"
        // would stop after the 1 and pass as a valid channel.
        if (r.ec != std::errc() || r.ptr != first + 2) return std::nullopt;
        channels[i / 2] = static_cast<float>(value) / 255.f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

// Goes through all files even if an early one fails: &= does not short-circuit, so each ReadAsset
// call runs and ok only remembers that something failed.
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
    // Only the colours need conversion here; the other fields have the same form in the asset and
    // the config. The order of the file is kept, and levelIndex is taken as it stands.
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

    std::vector<CarAsset> cars;
    ok &= ReadAsset("cars.json", cars);
    t.cars = ToCars(cars);

    MotionAsset motion;
    ok &= ReadAsset("motion.json", motion);
    t.motion = ToMotion(motion);
    t.complete = ok;
    return t;
}

// The pointer refers into the cars vector, so it is valid only while this GameTuning lives and the
// vector is not changed.
const CarTuning* GameTuning::Car(CarType type) const {
    for (const CarTuning& c : cars)
        if (c.type == type) return &c;
    return nullptr;
}

const GameTuning& GameTuning::Get() {
    // Loaded on the first call; initialisation of a local static is thread-safe, and later edits
    // to the files are not picked up.
    static const GameTuning tuning = Load();
    return tuning;
}

}  // namespace lf

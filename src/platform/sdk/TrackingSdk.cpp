/*
 * Turns each tracking call into one ordered JSON object and hands it, as a single line of text, to
 * WriteEvent, which the derived service supplies. The level, stage and currency calls go through
 * Level, Stage and Currency, which add the fields each family shares; the others build their
 * object in place. Event begins the object and Line turns it into text, and nothing is kept
 * between calls.
 */
#include "platform/sdk/TrackingSdk.h"

#include <nlohmann/json.hpp>

namespace lf {

namespace {
using Json = nlohmann::ordered_json;

// ordered_json keeps insertion order, so "event" stays the first field whatever is added after it.
Json Event(std::string_view name) {
    Json j = Json::object();
    j["event"] = std::string(name);
    return j;
}

// Indent -1 gives compact output and line breaks inside strings are escaped, which keeps
// WriteEvent's rule of no line break.
std::string Line(const Json& j) {
    // Replacement keeps a stray byte in a game text from throwing.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

// An absent score leaves the field out, while a score of 0 is still written: LevelFailed(3, 0)
// gives {"event":"level_failed","level":3,"score":0}.
void TrackingSdk::Level(const char* event, int level, std::optional<int> score) {
    Json j = Event(event);
    j["level"] = level;
    if (score) j["score"] = *score;
    WriteEvent(event, Line(j));
}

void TrackingSdk::Stage(const char* event, int level, int stage) {
    Json j = Event(event);
    j["level"] = level;
    j["stage"] = stage;
    WriteEvent(event, Line(j));
}

void TrackingSdk::Currency(const char* event, int amount, int balanceBefore, const char* key,
                           const std::string& v) {
    Json j = Event(event);
    j["amount"] = amount;
    j["balance_before"] = balanceBefore;
    // `key` must differ from the fields set above, or it would overwrite one of them.
    j[key] = v;
    WriteEvent(event, Line(j));
}

void TrackingSdk::LevelStarted(int level) {
    Level("level_started", level);
}
void TrackingSdk::LevelCompleted(int level, int score) {
    Level("level_completed", level, score);
}
void TrackingSdk::LevelFailed(int level, int score) {
    Level("level_failed", level, score);
}
void TrackingSdk::StageStarted(int level, int stage) {
    Stage("stage_started", level, stage);
}
void TrackingSdk::StageCompleted(int level, int stage) {
    Stage("stage_completed", level, stage);
}
void TrackingSdk::StageFailed(int level, int stage) {
    Stage("stage_failed", level, stage);
}

void TrackingSdk::SoftCurrencyIncome(int amount, int balanceBefore, const std::string& source) {
    Currency("soft_currency_income", amount, balanceBefore, "source", source);
}

void TrackingSdk::SoftCurrencyOutcome(int amount, int balanceBefore, const std::string& sink) {
    Currency("soft_currency_outcome", amount, balanceBefore, "sink", sink);
}

void TrackingSdk::ItemAcquired(const std::string& item, const std::string& source) {
    Json j = Event("item_acquired");
    j["item"] = item;
    j["source"] = source;
    WriteEvent("item_acquired", Line(j));
}

void TrackingSdk::AdShown(const char* kind, const std::string& placement) {
    Json j = Event("ad_shown");
    j["kind"] = kind;
    j["placement"] = placement;
    WriteEvent("ad_shown", Line(j));
}

void TrackingSdk::AdCompleted(const char* kind, const std::string& placement) {
    Json j = Event("ad_completed");
    j["kind"] = kind;
    j["placement"] = placement;
    WriteEvent("ad_completed", Line(j));
}

void TrackingSdk::CustomEvent(const std::string& name, const std::string& jsonText) {
    Json j = Event(name);
    // With exceptions off, bad text comes back as a discarded value instead of throwing. {"a":1}
    // is nested as an object, while hello is kept as a plain string.
    Json params = Json::parse(jsonText, nullptr, false);
    if (params.is_discarded())
        j["params"] = jsonText;
    else
        j["params"] = std::move(params);
    WriteEvent(name, Line(j));
}

}  // namespace lf

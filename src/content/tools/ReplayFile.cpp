/*
 * Turns a recorded session into lines of JSON and back. Reading takes the first line as the header
 * and passes later ones to a helper that appends an event or a check or sets the frame count, all
 * in a local object that reaches the caller only once the file has passed. Writing goes through
 * one stream: Open comes first, since the adding methods do nothing until it is open, and Close
 * puts down the end line. Both directions share one table of input names.
 */
#include "content/tools/ReplayFile.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lf {

namespace {

using Json = nlohmann::ordered_json;
using Input = Gestures::Input;

// These texts are part of the file format: after renaming one, ReadLine would reject recordings
// that hold the old name.
constexpr std::array<std::pair<Input, std::string_view>, 7> InputNames{{
    {Input::Down, "down"},
    {Input::Move, "move"},
    {Input::Up, "up"},
    {Input::Back, "back"},
    {Input::FocusLost, "focus"},
    {Input::Fire, "fire"},
    {Input::Aim, "aim"},
}};

bool InputFromName(std::string_view name, Input& out) {
    for (const auto& [input, text] : InputNames) {
        if (text != name) continue;
        out = input;
        return true;
    }
    return false;
}

// An input without a row in the table would be written as "down", so a new Input needs one.
std::string_view NameOf(Input input) {
    for (const auto& [i, text] : InputNames)
        if (i == input) return text;
    return "down";
}

// A float widened to double prints with enough digits to come back bit for bit.
double Exact(float v) {
    return static_cast<double>(v);
}

// Indent -1 keeps the object on one line, and line breaks inside a string, such as the stored
// progress, come out escaped; the reader splits on line breaks and depends on both. Bytes that are
// not valid UTF-8 are replaced instead of making dump throw.
std::string Line(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadHeader(const Json& j, ReplayFile::Header& h, std::string& error) {
    if (!j.is_object() || !j.contains("replay")) {
        error = "not a replay (the first line is no replay header)";
        return false;
    }
    if (!j["replay"].is_number_integer() || j["replay"].get<int>() != ReplayFile::Version) {
        error = "a replay of another format version (this game reads version " +
                std::to_string(ReplayFile::Version) + ")";
        return false;
    }
    // at() throws for a missing member and get() for a wrong kind, and both exceptions derive from
    // Json::exception. The header may be half filled by then; Read drops it.
    try {
        h.seed = j.at("seed").get<uint32_t>();
        h.fixedDt = static_cast<float>(j.at("fixedDt").get<double>());
        h.screenWidth = j.at("screen").at(0).get<int>();
        h.screenHeight = j.at("screen").at(1).get<int>();
        h.lang = j.at("lang").get<std::string>();
        h.instantAds = j.at("instantAds").get<bool>();
        h.scene = j.at("scene").get<std::string>();
        h.digest = j.at("digest").get<std::string>();
        h.store = j.at("store").get<std::string>();
    } catch (const Json::exception&) {
        error = "the replay header lacks a member or has one of the wrong kind";
        return false;
    }
    // A step of 1/60 s (about 0.0167) passes; 0 or 0.2 fails.
    if (!(h.fixedDt > 0.f && h.fixedDt <= 0.1f) || h.screenWidth <= 0 || h.screenHeight <= 0) {
        error = "the replay header has a step or screen size out of range";
        return false;
    }
    return true;
}

// False for a line that is not an event, a hash or the end.
bool ReadLine(const Json& j, ReplayFile& out) {
    if (!j.is_object()) return false;
    // The end is looked for first because its line has no "f", which everything below demands.
    if (const auto end = j.find("end"); end != j.end()) {
        if (!end->is_number_integer()) return false;
        out.frames = end->get<int64_t>();
        return out.frames >= 0;
    }
    const auto f = j.find("f");
    if (f == j.end() || !f->is_number_integer() || f->get<int64_t>() < 0) return false;
    const int64_t frame = f->get<int64_t>();
    if (const auto hash = j.find("hash"); hash != j.end()) {
        if (!hash->is_string()) return false;
        out.checks.push_back({frame, hash->get<std::string>()});
        return true;
    }
    ReplayFile::Event e;
    e.frame = frame;
    if (const auto act = j.find("act"); act != j.end()) {
        if (!act->is_string() || act->get<std::string>() != "giveup") return false;
        e.kind = ReplayFile::Kind::GiveUp;
        out.events.push_back(e);
        return true;
    }
    const auto in = j.find("in");
    if (in == j.end() || !in->is_string() || !InputFromName(in->get<std::string>(), e.input)) return false;
    const auto x = j.find("x"), y = j.find("y");
    if (x == j.end() || y == j.end() || !x->is_number() || !y->is_number()) return false;
    e.point = {static_cast<float>(x->get<double>()), static_cast<float>(y->get<double>())};
    out.events.push_back(e);
    return true;
}

}  // namespace

bool ReplayFile::Read(const std::string& path, ReplayFile& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay " + path;
        return false;
    }
    ReplayFile file;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const bool whole = !in.eof();  // the last line of a file cut short has no line break
        const Json j = Json::parse(line, nullptr, false);
        if (number == 1) {
            if (j.is_discarded() || !ReadHeader(j, file.header, error)) {
                if (j.is_discarded()) error = "not a replay (the first line is not JSON)";
                error = path + ": " + error;
                return false;
            }
            continue;
        }
        if (line.empty()) continue;
        // Text that doesn't parse is forgiven only on a last line without a line break, where
        // writing stopped midway; earlier in the file it is an error. A last line that lacks
        // nothing but its break still parses and is kept.
        if (j.is_discarded() && !whole) break;
        if (j.is_discarded() || !ReadLine(j, file)) {
            error = path + ": line " + std::to_string(number) + " is not a replay line";
            return false;
        }
        if (file.frames >= 0) break;
    }
    if (number == 0) {
        error = path + ": the file is empty";
        return false;
    }
    // ReplaySession::BeforeFrame stops at the first event still ahead, so an earlier frame behind
    // a later one would be played late. Equal frames are fine: 5, 5, 7 passes, 5, 4 does not.
    for (size_t i = 1; i < file.events.size(); ++i) {
        if (file.events[i].frame < file.events[i - 1].frame) {
            error = path + ": its inputs go back in time";
            return false;
        }
    }
    out = std::move(file);
    return true;
}

bool ReplayWriter::Open(const std::string& path, const ReplayFile::Header& h) {
    out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out) return false;
    Json j = Json::object();
    j["replay"] = ReplayFile::Version;
    j["seed"] = h.seed;
    j["fixedDt"] = Exact(h.fixedDt);
    j["screen"] = {h.screenWidth, h.screenHeight};
    j["lang"] = h.lang;
    j["instantAds"] = h.instantAds;
    j["scene"] = h.scene;
    j["digest"] = h.digest;
    j["store"] = h.store;
    out << Line(j) << '\n';
    out.flush();
    return static_cast<bool>(out);
}

void ReplayWriter::Add(const ReplayFile::Event& e) {
    if (!out.is_open()) return;
    Json j = Json::object();
    j["f"] = e.frame;
    if (e.kind == ReplayFile::Kind::GiveUp) {
        j["act"] = "giveup";
    } else {
        j["in"] = NameOf(e.input);
        j["x"] = Exact(e.point.x);
        j["y"] = Exact(e.point.y);
    }
    // Not flushed here: the line may wait in the stream's buffer until the next AddCheck or Close.
    out << Line(j) << '\n';
}

void ReplayWriter::AddCheck(int64_t frame, const std::string& hash) {
    if (!out.is_open()) return;
    Json j = Json::object();
    j["f"] = frame;
    j["hash"] = hash;
    out << Line(j) << '\n';
    out.flush();
}

bool ReplayWriter::Close(int64_t frames) {
    if (!out.is_open()) return false;
    out << Line(Json{{"end", frames}}) << '\n';
    out.flush();
    // A failed write leaves the stream's error state set, so this one test also covers the earlier
    // Add and AddCheck calls.
    const bool ok = static_cast<bool>(out);
    out.close();
    return ok;
}

}  // namespace lf

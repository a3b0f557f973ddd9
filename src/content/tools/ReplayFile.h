#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Gestures.h"

namespace lf {

// A recorded session: what the game started from and everything it took in, frame by frame.
//
// Text form, one JSON object a line: the header first, then in the order they happened the
// inputs {"f":frame,"in":"down","x":..,"y":..} ("down", "move", "up", "back", "focus"), the bot's
// give-ups {"f":frame,"act":"giveup"} and the state hashes {"f":frame,"hash":".."}, and last
// {"end":frames}. An input or act with frame f was taken after f frames had run, before the next
// one. A file cut short (a crash) reads up to its last whole line.
struct ReplayFile {
    static constexpr int Version = 1;

    struct Header {
        uint32_t seed = 0;
        float fixedDt = 1.f / 60.f;
        int screenWidth = 540, screenHeight = 960;
        std::string lang = "en";
        bool instantAds = false;
        std::string scene = "Loading";
        std::string digest;  // of the tuning and the remote config (TuningDigest)
        std::string store;   // prefs.json as the run found it; empty: a first launch
    };
    enum class Kind : uint8_t { Input, GiveUp };
    struct Event {
        int64_t frame = 0;
        Kind kind = Kind::Input;
        Gestures::Input input = Gestures::Input::Down;
        glm::vec2 point{0.f};
    };
    struct Check {
        int64_t frame = 0;
        std::string hash;
    };

    Header header;
    std::vector<Event> events;  // in the order taken
    std::vector<Check> checks;  // by frame
    int64_t frames = -1;        // -1: the file has no end line

    // False with `error` set (one line) when the file can't be read or is not a replay.
    static bool Read(const std::string& path, ReplayFile& out, std::string& error);
};

// Writes a ReplayFile as the run goes, a line at a time, so a crash keeps what came before it.
class ReplayWriter {
public:
    // False when the file can't be made.
    bool Open(const std::string& path, const ReplayFile::Header& header);
    bool IsOpen() const { return out.is_open(); }
    void Add(const ReplayFile::Event& event);
    // Flushes too: what the hashes vouch for is on disk.
    void AddCheck(int64_t frame, const std::string& hash);
    // False when a write failed somewhere on the way.
    bool Close(int64_t frames);

private:
    std::ofstream out;
};

}  // namespace lf

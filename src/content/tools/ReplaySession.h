#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "content/tools/ReplayFile.h"
#include "platform/core/Event.h"

namespace lf {

struct AppOptions;
class Gestures;

// --record and --replay. Recording writes the start (seed, step, screen, the stored progress, the
// tuning's digest) and every input the game takes with its frame; replaying feeds those inputs
// back at the same frames, with the window's own ignored. Both print the state hash every
// HashEvery frames:
//   replay: frame 60 hash 3f2a9c01d4e5b6a7
// and a replay compares it with the recorded one.
class ReplaySession {
public:
    static constexpr int64_t HashEvery = 60;

    ~ReplaySession();

    // Before the store opens. --replay: reads the file and takes its start into the options
    // (seed, step, screen, language, ads, scene, frames) and its stored progress into a fresh data
    // folder (--data-dir, which must hold no progress yet, or a temporary one removed at the end).
    // --record: a fixed step of 1/60 s unless one is given. Null with `error` set on failure.
    static std::unique_ptr<ReplaySession> Prepare(AppOptions& options, std::string& error);

    // The data folder a replay runs in; empty when recording.
    const std::filesystem::path& ReplayDataDir() const { return dataDir; }

    // Once the store is open and the publisher service has its remote config: a replay checks
    // the tuning's digest, a recording writes its header. False with `error` set when the replay
    // was recorded against other tuning or the recording can't be written.
    bool Start(Gestures& gestures, std::string& error);

    // The game loop's two hooks.
    void BeforeFrame();
    void AfterFrame();

    // Ends the file or reports the comparison. The exit code: 0, or 1 when a replay's hashes
    // differ from the recording's or the recording could not be written whole.
    int Finish();

private:
    ReplaySession() = default;

    bool replaying = false;
    std::string path;
    const AppOptions* options = nullptr;
    ReplayFile file;      // what is replayed
    ReplayWriter writer;  // what is recorded
    std::filesystem::path dataDir;
    bool removeDataDir = false;
    Gestures* gestures = nullptr;
    Subscription inputs, giveUps;
    size_t next = 0;       // the next event to replay
    size_t nextCheck = 0;  // the next recorded hash to compare
    int matched = 0, differed = 0;
    int64_t firstDifference = -1;
};

}  // namespace lf

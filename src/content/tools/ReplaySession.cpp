/*
 * Drives a recording or a replay through the same calls: Prepare settles the options and data
 * folder, Start checks the tuning or opens the file, the two frame hooks run around each frame,
 * and Finish gives the exit code. When recording, subscriptions to the gestures and the bot pass
 * what happens to the writer, stamped with the frame count. When replaying, BeforeFrame feeds the
 * file's events back by that same count and AfterFrame compares hashes, each moving its own index
 * forward through the file.
 */
#include "content/tools/ReplaySession.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "content/autoplay/AutoplayBot.h"
#include "content/tools/StateHash.h"
#include "content/tools/TuningDigest.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Time.h"
#include "platform/input/Gestures.h"
#include "platform/prefs/PrefsStore.h"

namespace lf {

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, which the header's store member takes to mean
// a first launch.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ReplaySession::~ReplaySession() {
    if (!removeDataDir) return;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

std::unique_ptr<ReplaySession> ReplaySession::Prepare(AppOptions& o, std::string& error) {
    std::unique_ptr<ReplaySession> s(new ReplaySession());
    // Start reads the options again to fill the recording's header, so they must outlive that
    // call, and changes made to them in between are recorded.
    s->options = &o;
    if (!o.record.empty()) {
        s->path = o.record;
        // Real frame times never come out the same twice.
        if (o.fixedDt <= 0.f) o.fixedDt = 1.f / 60.f;
        if (!o.seedGiven) {
            o.seed = 12345u;
            o.seedGiven = true;
        }
        return s;
    }
    s->replaying = true;
    s->path = o.replay;
    if (!ReplayFile::Read(o.replay, s->file, error)) return nullptr;
    const ReplayFile::Header& h = s->file.header;
    o.seed = h.seed;
    o.seedGiven = true;
    o.fixedDt = h.fixedDt;
    o.windowWidth = h.screenWidth;
    o.windowHeight = h.screenHeight;
    o.lang = h.lang;
    o.instantAds = h.instantAds;
    o.scene = h.scene;
    int64_t frames = s->file.frames;
    if (frames < 0) {
        // Cut short: as far as the file goes.
        frames = 0;
        // An event at frame f is taken after f frames, so one more must run for it to count, while
        // a hash at frame f needs just f. With a last event at 130 and a last hash at 120 this
        // gives 131; with a last hash at 180 it gives 180.
        if (!s->file.events.empty()) frames = s->file.events.back().frame + 1;
        if (!s->file.checks.empty()) frames = std::max(frames, s->file.checks.back().frame);
    }
    // At least one frame runs even if the file holds no events, and the upper bound keeps the
    // value within an int.
    o.frames = static_cast<int>(std::clamp<int64_t>(frames, 1, 100000000));
    if (o.headless && (h.screenWidth != 540 || h.screenHeight != 960))
        std::fprintf(
            stderr,
            "replay: recorded on a %dx%d screen; headless runs are 540x960, so the hashes will differ\n",
            h.screenWidth, h.screenHeight);

    std::error_code ec;
    if (!o.dataDir.empty()) {
        s->dataDir = o.dataDir;
        if (fs::exists(s->dataDir / "prefs.json", ec)) {
            error = "--data-dir " + o.dataDir + " already holds progress; a replay starts from its own";
            return nullptr;
        }
    } else {
        s->dataDir = fs::temp_directory_path(ec) / ("lanefire-replay-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so the replay doesn't
        // start from foreign progress.
        fs::remove_all(s->dataDir, ec);
        // Set before the steps that can still fail, so an early return removes the folder too.
        s->removeDataDir = true;
    }
    fs::create_directories(s->dataDir, ec);
    if (!h.store.empty()) {
        std::ofstream out(s->dataDir / "prefs.json", std::ios::binary | std::ios::trunc);
        out << h.store;
        if (!out) {
            error = "cannot write the replay's progress into " + s->dataDir.string();
            return nullptr;
        }
    }
    o.dataDir = s->dataDir.string();
    return s;
}

bool ReplaySession::Start(Gestures& g, std::string& error) {
    gestures = &g;
    const std::string digest = TuningDigest::Current();
    if (replaying) {
        if (digest != file.header.digest) {
            error = "the replay " + path + " was recorded against other tuning (digest " +
                    file.header.digest + ", this game's is " + digest + "); not replaying it";
            return false;
        }
        // Live input would mix with the recorded events; Finish turns it back on.
        g.SetLiveInput(false);
        return true;
    }
    ReplayFile::Header h;
    h.seed = options->seed;
    h.fixedDt = options->fixedDt;
    h.screenWidth = options->headless ? 540 : options->windowWidth;
    h.screenHeight = options->headless ? 960 : options->windowHeight;
    h.lang = options->lang;
    h.instantAds = options->instantAds;
    h.scene = options->scene;
    h.digest = digest;
    h.store = ReadText(PrefsStore::Instance().FilePath());
    // The file is opened before the subscriptions are made, so the header is the first line and no
    // event reaches a closed writer.
    if (!writer.Open(path, h)) {
        error = "cannot write the recording " + path;
        return false;
    }
    inputs = g.OnInput.Subscribe([this](Gestures::Input input, glm::vec2 p) {
        writer.Add({Time::FrameCount(), ReplayFile::Kind::Input, input, p});
    });
    giveUps = AutoplayBot::OnLevelGivenUp.Subscribe([this] {
        writer.Add({Time::FrameCount(), ReplayFile::Kind::GiveUp, {}, {}});
    });
    return true;
}

void ReplaySession::BeforeFrame() {
    if (!replaying || !gestures) return;
    const int64_t frame = Time::FrameCount();
    // Events that share a frame all go out in this one call, in file order: with frames 3, 3, 7,
    // the call at frame 3 moves next from 0 to 2.
    while (next < file.events.size() && file.events[next].frame <= frame) {
        const ReplayFile::Event& e = file.events[next++];
        if (e.kind == ReplayFile::Kind::GiveUp)
            AutoplayBot::GiveUpLevel();
        else
            gestures->Replay(e.input, e.point);
    }
}

void ReplaySession::AfterFrame() {
    const int64_t frame = Time::FrameCount();
    if (frame % HashEvery != 0) return;
    const std::string hash = StateHash::Now();
    std::printf("replay: frame %lld hash %s\n", static_cast<long long>(frame), hash.c_str());
    if (!replaying) {
        writer.AddCheck(frame, hash);
        return;
    }
    while (nextCheck < file.checks.size() && file.checks[nextCheck].frame < frame) ++nextCheck;
    // A frame with no recorded hash counts as neither matched nor differed.
    if (nextCheck >= file.checks.size() || file.checks[nextCheck].frame != frame) return;
    const std::string& recorded = file.checks[nextCheck++].hash;
    if (recorded == hash) {
        ++matched;
        return;
    }
    ++differed;
    // Only the first mismatch is printed, since a run that has diverged tends to stay so; later
    // ones are just counted.
    if (firstDifference < 0) {
        firstDifference = frame;
        std::printf("replay: frame %lld differs from the recording (recorded %s)\n",
                    static_cast<long long>(frame), recorded.c_str());
    }
}

int ReplaySession::Finish() {
    // Both subscriptions capture this session, so they end here, before the file is closed.
    inputs.Reset();
    giveUps.Reset();
    if (!replaying) {
        if (!writer.Close(Time::FrameCount())) {
            std::fprintf(stderr, "lanefire: the recording %s could not be written whole\n", path.c_str());
            return 1;
        }
        std::printf("replay: recorded %lld frames into %s\n", static_cast<long long>(Time::FrameCount()),
                    path.c_str());
        return 0;
    }
    if (gestures) gestures->SetLiveInput(true);
    if (differed > 0) {
        // The total is the hashes compared, not those in the file: 3 matched and 1 differed prints
        // "1 of 4".
        std::printf("replay: %d of %d hashes differ from the recording, the first at frame %lld\n", differed,
                    matched + differed, static_cast<long long>(firstDifference));
        return 1;
    }
    std::printf("replay: all %d hashes match the recording\n", matched);
    return 0;
}

}  // namespace lf

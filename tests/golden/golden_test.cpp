// Every screen and popup rendered offscreen by the game itself, in a fixed state (fixed step,
// fixed seed, fresh progress), against its reference image in tests/golden/images. A failed
// match leaves the render and a diff image next to the test and names them. To change the
// references on purpose: scripts/golden-update.sh.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ImageCompare.h"
#include "TempDir.h"

#ifndef LF_GAME_BINARY
#error "the build passes the path of the game executable"
#endif
#if !defined(LF_GOLDEN_DIR) || !defined(LF_GOLDEN_OUT)
#error "the build passes the folders of the reference images and of the failed renders"
#endif

namespace lf {
namespace {

namespace fs = std::filesystem;

// One screen state: its image's name, the frames to run from start-up (the state has settled by
// the last one), the game's own options that reach it, and the stored settings it starts with.
struct Shot {
    // Also names the shot's data folder, render and log, so two shots must not share one.
    const char* name;
    int frames;
    std::vector<std::string> options;
    // Pasted as it stands between the braces of the "ints" object, so several members need their
    // commas here. Empty means that no prefs.json is written.
    const char* prefs = "";  // prefs.json "ints" members, e.g. "\"TEXT_SIZE\": 2"
};

// A new screen or popup is one more line here (and a reference from scripts/golden-update.sh).
// Fights start at level 3: past the first level's hints, with the gun strip up.
const std::vector<Shot>& Shots() {
    // Static because each Render keeps a pointer to its Shot: the list has to outlive the renders.
    static const std::vector<Shot> shots = {
        {"loading", 1, {}},
        {"menu", 150, {}},
        {"settings", 200, {"--ui-showcase", "settings"}},
        {"settings-large-text", 200, {"--ui-showcase", "settings"}, "\"TEXT_SIZE\": 2"},
        {"rate", 200, {"--ui-showcase", "rate"}},
        {"pause", 150, {"--ui-showcase", "pause"}},
        {"fight-banner", 330, {"--ui-showcase", "banner"}, "\"CURRENT_PLAYER_LEVEL\": 3"},
        {"fight-damage", 330, {"--ui-showcase", "damage"}, "\"CURRENT_PLAYER_LEVEL\": 3"},
        {"fight-color-safe",
         330,
         {"--ui-showcase", "damage"},
         "\"CURRENT_PLAYER_LEVEL\": 3, \"IS_COLOR_SAFE_ON\": 1"},
        {"fight-coins", 330, {"--ui-showcase", "coins"}, "\"CURRENT_PLAYER_LEVEL\": 3"},
        {"failed", 400, {"--ui-showcase", "failed"}},
        {"failed-video", 520, {"--ui-showcase", "ad"}},
        {"complete", 800, {"--ui-showcase", "complete"}},  // the chest, once the dimming is done
        // The end screens of the economy, each on its own level, settled (nothing presses on).
        {"claim", 1200, {"--ui-showcase", "claim"}},
        {"claim-x3", 1500, {"--ui-showcase", "claim-x3"}},  // the money case and "no, thanks"
        {"boss-chest", 1500, {"--ui-showcase", "chest"}},
        {"gun-slots", 1500, {"--ui-showcase", "gun-slots"}},
        {"new-car", 1500, {"--ui-showcase", "new-car"}},
        {"booster-shop", 1500, {"--ui-showcase", "booster-shop"}},
        {"garage-cars", 300, {"--ui-showcase", "garage-cars"}},
        {"garage-paint", 300, {"--ui-showcase", "garage-paint"}},
        {"garage-upgrade", 300, {"--ui-showcase", "garage-upgrade"}},
        {"decor-shop", 1400, {"--ui-showcase", "decorshop"}},
    };
    return shots;
}

std::string Env(const char* name, const char* fallback) {
    // A variable set to nothing counts as unset and gives the fallback.
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// A render of one shot, running in a child process.
struct Render {
    const Shot* shot = nullptr;
    fs::path data, png, log;
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
    int code = -1;  // exit status, 128 + signal, or -1 when killed for hanging
};

// Starts the game for one shot and returns at once with r.pid and r.started filled in; RenderAll
// waits for the child and sets r.code.
void Launch(Render& r) {
    fs::create_directories(r.data);
    // Has to be on disk before the game starts. The stream is a temporary, so the file is closed
    // at the end of this statement, ahead of the fork. For "settings-large-text" it reads {"ints":
    // {"TEXT_SIZE": 2}}.
    if (*r.shot->prefs) std::ofstream(r.data / "prefs.json") << "{\"ints\": {" << r.shot->prefs << "}}\n";
    // What all shots share. Step, seed and window size go into the picture, so changing one of
    // them calls for new references.
    std::vector<std::string> args = {LF_GAME_BINARY,
                                     "--data-dir",
                                     r.data.string(),
                                     "--fixed-dt",
                                     "0.016666668",
                                     "--seed",
                                     "7",
                                     "--window",
                                     "540x960",
                                     "--frames",
                                     std::to_string(r.shot->frames),
                                     "--screenshot",
                                     r.png.string()};
    args.insert(args.end(), r.shot->options.begin(), r.shot->options.end());
    // Taken before the fork, so the time limit covers the game's start-up as well.
    r.started = std::chrono::steady_clock::now();
    r.pid = ::fork();
    // Only the child enters here. execv comes back only if it fails, and _exit then ends the child
    // without running the exit handlers or flushing the buffers copied from the test program; the
    // parent sees code 127.
    if (r.pid == 0) {
        // Both output streams of the game go to the log, which Tail quotes when the render fails.
        // An earlier log is emptied first.
        const int out = ::open(r.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Holds pointers into the strings of args, so args must not change from here to execv. The
        // list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

// Renders every shot, a few at a time; a render still going after `limit` is killed.
void RenderAll(std::vector<Render>& renders, int jobs, std::chrono::seconds limit) {
    // The longest first, so that the pool runs out together.
    std::vector<Render*> queue;
    // Pointers into the caller's vector: the sort leaves that vector in its own order, and the
    // exit codes land in it directly. It must not grow while this runs.
    for (Render& r : renders) queue.push_back(&r);
    // Stable, so shots with equal frame counts keep the order of Shots(). With four jobs,
    // claim-x3, boss-chest, gun-slots and new-car, at 1500 frames each, go first.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const Render* a, const Render* b) { return a->shot->frames > b->shot->frames; });
    size_t next = 0;
    std::vector<Render*> running;
    // Goes on until nothing is waiting and nothing is running, so no child is left behind on
    // return.
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && static_cast<int>(running.size()) < jobs) {
            Launch(*queue[next]);
            running.push_back(queue[next++]);
        }
        for (auto it = running.begin(); it != running.end();) {
            Render& r = **it;
            int status = 0;
            // WNOHANG makes this return 0 at once while the child still runs. Asking for one pid
            // at a time ties each status to its own Render.
            if (::waitpid(r.pid, &status, WNOHANG) == r.pid) {
                // A child ended by signal 11 gets 139, so a crash can't pass for the 0 of success.
                r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (std::chrono::steady_clock::now() - r.started > limit) {
                ::kill(r.pid, SIGKILL);
                ::waitpid(r.pid, &status, 0);
                // The status collected after the kill is dropped in favour of -1, which tells a
                // hang from a crash. The blocking wait before it is there to reap the child.
                r.code = -1;
            } else {
                // Still running and within its time: step on here, as the loop header does not. A
                // finished render is erased instead, and erase already yields the next one.
                ++it;
                continue;
            }
            it = running.erase(it);
        }
        // Keeps the polling from using up a core. A freed place is filled on the next pass, so
        // about 20 ms later.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The last 15 lines of a log, or all of a shorter one; a log that can't be opened gives an empty
// text.
std::string Tail(const fs::path& log) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string text;
    // The size is unsigned, so it is compared before subtracting: 40 lines start at index 25, 10
    // lines at 0.
    for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

// Renders all shots first, then judges them in the order of Shots(). A mismatch or a missing
// reference is recorded and the loop goes on, while a failed ASSERT ends the test and leaves the
// later shots unjudged.
TEST(Golden, EveryScreenMatchesItsReference) {
    const bool update = Env("LF_GOLDEN_UPDATE", "") == "1";
    const fs::path references = fs::path(LF_GOLDEN_DIR) / "images";
    // Beside the test program, wherever it runs from.
    const fs::path out = LF_GOLDEN_OUT;
    fs::create_directories(out);
    TempDir work("golden");
    std::vector<Render> renders;
    for (const Shot& s : Shots()) {
        Render r;
        r.shot = &s;
        // A folder for each shot, so that games running side by side don't share stored settings.
        r.data = work.Path() / s.name;
        r.png = work.Path() / (std::string(s.name) + ".png");
        r.log = work.Path() / (std::string(s.name) + ".log");
        renders.push_back(r);
    }
    // Text that is no number becomes 0 and is raised to 1 job; 99 is cut to 16. The 600 seconds
    // are for each render, not for the whole run.
    RenderAll(renders, std::clamp(std::atoi(Env("LF_GOLDEN_JOBS", "4").c_str()), 1, 16),
              std::chrono::seconds(600));

    for (const Render& r : renders) {
        SCOPED_TRACE(r.shot->name);
        ASSERT_EQ(r.code, 0) << "the render failed (-1: killed after hanging); its log ends:\n"
                             << Tail(r.log);
        // Exit code 0 alone is not enough: the screenshot must also decode. This comes before the
        // update branch, so an unreadable render never replaces a reference.
        const std::optional<PixelImage> actual = ImageCompare::LoadPng(r.png.string());
        ASSERT_TRUE(actual.has_value()) << "no screenshot at " << r.png;
        const fs::path reference = references / (std::string(r.shot->name) + ".png");
        // Updating skips the comparison: the render becomes the reference however much it differs.
        if (update) {
            fs::create_directories(references);
            fs::copy_file(r.png, reference, fs::copy_options::overwrite_existing);
            std::printf("updated %s\n", reference.string().c_str());
            continue;
        }
        const std::optional<PixelImage> expected = ImageCompare::LoadPng(reference.string());
        const fs::path actualCopy = out / (std::string(r.shot->name) + ".actual.png");
        const fs::path diffFile = out / (std::string(r.shot->name) + ".diff.png");
        // Clears what an earlier run left, so that after a match no old render or diff remains for
        // this shot. Removing a file that isn't there is no error.
        fs::remove(actualCopy);
        fs::remove(diffFile);
        // With nothing to compare against there is no diff, only the render.
        if (!expected) {
            fs::copy_file(r.png, actualCopy, fs::copy_options::overwrite_existing);
            ADD_FAILURE() << "no reference image " << reference << " (the render is " << actualCopy
                          << "; scripts/golden-update.sh makes the references)";
            continue;
        }
        const ImageCompare::Result result = ImageCompare::Compare(*expected, *actual);
        // Printed for matches too, which shows how near a shot is to the limit. Unequal sizes
        // print 0 of 0.
        std::printf("%-22s %6ld of %ld pixels differ\n", r.shot->name, result.differing, result.total);
        // A 540x960 render has 518,400 pixels, so up to 1,555 of them may differ.
        if (result.Matches()) continue;
        fs::copy_file(r.png, actualCopy, fs::copy_options::overwrite_existing);
        // When the sizes differ, this image has the size of the render and is magenta all over.
        Screenshot::WritePng(diffFile.string(), ImageCompare::Diff(*expected, *actual));
        ADD_FAILURE() << (result.sameSize ? "" : "the size differs; ") << result.differing << " of "
                      << result.total << " pixels differ (" << 100.0 * result.Fraction() << " %, at most "
                      << 100.0 * ImageCompare::MaxFraction << " % may)\n  render: " << actualCopy
                      << "\n  diff:   " << diffFile;
    }
}

// The comparison itself, on small images.
PixelImage Flat(int w, int h, uint8_t v) {
    // Puts v in all four channels, alpha included. A zero width or height gives an image without
    // pixels.
    PixelImage image;
    image.Width = w;
    image.Height = h;
    image.Pixels.assign(static_cast<size_t>(w) * h * 4, v);
    return image;
}

TEST(ImageCompare, ToleranceCountsPixelsAndTheFractionDecides) {
    const PixelImage base = Flat(100, 100, 100);  // 10,000 pixels: 30 may differ
    const struct {
        const char* what;
        // Counted from the top left, row by row; at most the 10,000 that base has.
        int changed;  // pixels changed
        int channel;
        int by;
        long differing;
        bool matches;
    } cases[] = {
        {"within the tolerance", 10000, 1, 25, 0, true},  // 25/255 < 0.1
        {"just past it", 10000, 2, 26, 10000, false},
        {"alpha counts too", 5000, 3, -60, 5000, false},
        {"30 pixels: the most allowed", 30, 0, 120, 30, true},
        {"31 pixels", 31, 0, 120, 31, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelImage actual = base;
        // Four bytes a pixel, so channel 2 of pixel 1 is byte 6. The sums stay within a byte: 100
        // + 120 is 220 and 100 - 60 is 40, so no wrap-around falsifies the difference.
        for (int i = 0; i < c.changed; ++i) actual.Pixels[static_cast<size_t>(i) * 4 + c.channel] += c.by;
        const ImageCompare::Result r = ImageCompare::Compare(base, actual);
        EXPECT_TRUE(r.sameSize);
        EXPECT_EQ(r.differing, c.differing);
        // 30 of 10,000 is exactly the 0.003 allowed, and the limit itself still matches; 31 gives
        // 0.0031 and fails.
        EXPECT_EQ(r.Matches(), c.matches);
    }
    // One row fewer is enough to fail, though every shared pixel is equal.
    EXPECT_FALSE(ImageCompare::Compare(base, Flat(100, 99, 100)).Matches());
    // Two empty images have equal sizes, yet must not pass as a match.
    EXPECT_FALSE(ImageCompare::Compare(Flat(0, 0, 0), Flat(0, 0, 0)).Matches());
}

TEST(ImageCompare, DiffMarksExactlyTheDifferingPixelsAndRoundTripsThroughPng) {
    // Unmarked pixels come out as grey 66, a third of 200, well apart from the magenta.
    const PixelImage base = Flat(8, 4, 200);
    PixelImage actual = base;
    // Byte 52, the first channel of that pixel. It goes from 200 to 0, far past the limit of 25.
    actual.Pixels[(1 * 8 + 5) * 4 + 0] = 0;  // pixel (5, 1)
    const PixelImage diff = ImageCompare::Diff(base, actual);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool marked = diff.At(x, y)[0] == 255 && diff.At(x, y)[1] == 0 && diff.At(x, y)[2] == 255;
            // Checks both ways: the changed pixel is marked, and no other one is.
            EXPECT_EQ(marked, x == 5 && y == 1) << x << "," << y;
        }
    }
    TempDir dir("image_compare");
    const std::string path = (dir.Path() / "diff.png").string();
    ASSERT_TRUE(Screenshot::WritePng(path, diff));
    const std::optional<PixelImage> back = ImageCompare::LoadPng(path);
    ASSERT_TRUE(back.has_value());
    // PNG is lossless, so the bytes must come back unchanged, the alpha of 255 included.
    EXPECT_EQ(back->Pixels, diff.Pixels);
    EXPECT_FALSE(ImageCompare::LoadPng((dir.Path() / "missing.png").string()).has_value());
}

}  // namespace
}  // namespace lf

// The lanefire executable itself, run as a player runs it: from a folder of its own, with no hint
// where its data lives, on good and on damaged data folders, and with bad paths.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace lf::gameprocess;

// A folder of its own per test: a working folder with nothing in it, and room for data folders.
class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time apart. A folder
        // left by an earlier process with the same id is cleared first.
        root = fs::temp_directory_path() / ("lf_binary_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(Cwd());
    }
    void TearDown() override { fs::remove_all(root); }
    // A sibling of the data folders, not their parent, so a relative path can't lead the game to
    // them by accident.
    fs::path Cwd() const { return root / "elsewhere"; }
    // Matches by prefix: for "prefs.json" it finds "prefs.json.bad-1" but not "prefs.json" itself.
    // The folder has to exist, or the iterator throws and the test fails.
    std::vector<fs::path> BadCopies(const fs::path& dir, const std::string& name) const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(name + ".bad-", 0) == 0) found.push_back(e.path());
        return found;
    }
    // Plays one level with the bot and returns the report's only level.
    Json PlayOneLevel(const fs::path& data, RunResult& run, std::vector<std::string> extra = {}) {
        const fs::path report = root / "report.json";
        // Without this, a run that writes no report would be judged by the report of the run
        // before it.
        fs::remove(report);
        std::vector<std::string> args = {
            "--headless", "--autoplay", "--levels",    "1",        "--seed",
            "1",          "--data-dir", data.string(), "--report", report.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        run = Game(args, Cwd());
        // The last argument turns exceptions off: a missing or broken report becomes a discarded
        // value instead of ending the test with a throw.
        const Json j = Json::parse(ReadFile(report), nullptr, false);
        // Anything but exactly one level gives a null value. Callers check run.code first, and
        // is_object() on the result where a null needs its own message.
        if (j.is_discarded() || !j.contains("levels") || j["levels"].size() != 1) return Json();
        return j["levels"][0];
    }

    fs::path root;
};

// Two hundred frames must be enough to leave the loading scene, and the run must end by itself
// with code 0.
TEST_F(GameBinaryTest, AHeadlessRunFromAnyFolderFindsItsDataAndLoadsIntoMain) {
    const RunResult r =
        Game({"--headless", "--frames", "200", "--data-dir", (root / "data").string()}, Cwd());
    ASSERT_EQ(r.code, 0) << r.err;
    // Exit code 0 alone would hide a run that logged trouble and carried on, so the log is
    // searched too.
    EXPECT_EQ(CountLines(r.err, "[error]"), 0) << r.err;
    EXPECT_EQ(CountLines(r.err, "cannot read"), 0) << r.err;
    EXPECT_EQ(CountLines(r.err, "no application key"), 0) << r.err;
    // The loading scene hands over to the game scene.
    EXPECT_EQ(CountLines(r.out, "headless: 200 frames"), 1) << r.out;
    EXPECT_EQ(CountLines(r.out, "scene Main"), 1) << r.out;
    EXPECT_TRUE(fs::is_regular_file(root / "data" / "prefs.json")) << "the run saved its progress";
}

// Plays two levels, checks the report, then starts a second process on the same data folder to see
// that it picks up the stored level.
TEST_F(GameBinaryTest, AutoplayWritesAReportOfEveryLevelAndTheNextRunGoesOn) {
    const fs::path data = root / "data", report = root / "report.json";
    const RunResult r = Game({"--headless", "--autoplay", "--levels", "2", "--seed", "1", "--data-dir",
                              data.string(), "--report", report.string()},
                             Cwd());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(CountLines(r.err, "autoplay: 2 levels"), 1) << r.err;
    const Json j = Json::parse(ReadFile(report), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    ASSERT_EQ(j["levels"].size(), 2u) << j.dump();
    for (const Json& level : j["levels"]) {
        // Either result will do, so a change of balance that turns a win into a loss doesn't break
        // the test.
        EXPECT_TRUE(level["result"] == "won" || level["result"] == "lost") << level.dump();
        for (const char* field : {"level", "flowType", "encounters", "encounterTypes", "encountersDone",
                                  "healthLeft", "dodges", "counters", "enemyAttacks", "enemyHits", "gathered",
                                  "hits", "kills", "coins", "coinsBefore", "coinsAfter", "screens", "simSeconds",
                                  "frames"})
            EXPECT_TRUE(level.contains(field)) << field;
    }
    EXPECT_EQ(j["levels"][0]["level"], 1);
    EXPECT_EQ(j["total"]["levelsPlayed"], 2);

    // The progress is stored, and the next run starts from it.
    const Json prefs = Json::parse(ReadFile(data / "prefs.json"), nullptr, false);
    ASSERT_FALSE(prefs.is_discarded());
    // A store without the key counts as level 1.
    const int stored = prefs["ints"].value("CURRENT_PLAYER_LEVEL", 1);
    // Only a win has to move the stored level on. After a loss the bot may still be on level 1, so
    // nothing is asked of the store then.
    if (j["levels"][0]["result"] == "won") {
        EXPECT_GE(stored, 2);
    }
    RunResult again;
    // This deletes and rewrites the same report.json. The first report is already parsed into j,
    // and must be read before this call.
    const Json next = PlayOneLevel(data, again);
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(next["level"], stored);
}

// Each case is a command line the game must turn down before it does anything: code 2, one line on
// stderr, nothing on stdout and no folder made on the way.
TEST_F(GameBinaryTest, EveryBadPathIsRefusedUpFrontWithOneLineAndExitTwo) {
    WriteFile(root / "a-file", "x");
    fs::create_directories(root / "a-folder");
    // The parent folder "missing" is never created here; the last check in the loop relies on that
    // to notice a run that made it.
    const std::string missing = (root / "missing" / "out").string();
    // A real recording whose first scene is one the game doesn't have.
    const fs::path recording = root / "run.rec", elsewhere = root / "elsewhere.rec";
    // Recording with the game itself keeps the rest of the file valid, so the scene name is the
    // only thing left to refuse.
    const RunResult recorded = Game({"--headless", "--frames", "5", "--record", recording.string(), "--data-dir",
                                     (root / "rec-data").string()},
                                    Cwd());
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    std::string text = ReadFile(recording);
    const auto scene = text.find("\"scene\":\"Loading\"");
    ASSERT_NE(scene, std::string::npos) << text;
    // 17 is the length of the text searched for: 7 for the quoted key, 1 for the colon, 9 for the
    // quoted name. "Nowhere" is as long as "Loading", so the file keeps its size.
    WriteFile(elsewhere, text.replace(scene, 17, "\"scene\":\"Nowhere\""));
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // "a-file/data" differs from "a-file": there the plain file is a parent of the data folder,
    // not the folder itself.
    const Case cases[] = {
        {{"--headless", "--replay", elsewhere.string()}, "starts in an unknown scene: Nowhere"},
        {{"--headless", "--autoplay", "--report", missing + ".json"}, "no folder"},
        {{"--frames", "3", "--screenshot", missing + ".png"}, "no folder"},
        {{"--headless", "--autoplay", "--report", (root / "a-folder").string()}, "names a folder"},
        {{"--headless", "--data-dir", (root / "a-file").string()}, "is a file"},
        {{"--headless", "--data-dir", (root / "a-file" / "data").string()}, "is a file"},
        {{"--headless", "--remote-config", (root / "a-folder").string()}, "names a folder"},
        {{"--headless", "--remote-config", (root / "missing.json").string()}, "cannot read"},
        {{"--headless", "--no-such-option"}, "unknown option"},
        {{"--headless", "--remote-config", (root / "a-file").string()}, "is not valid JSON"},
        {{"--headless", "--lang", "zz"}, "no texts for --lang zz"},
        {{"--headless", "--scene", "Nowhere"}, "unknown scene: Nowhere"},
        {{"--headless", "--report", (root / "r.json").string()}, "--report is for --autoplay"},
        {{"--headless", "--screenshot", (root / "s.png").string()}, "--headless draws nothing"},
    };
    for (const Case& c : cases) {
        // Labels a failure with the last two arguments, such as "--lang zz". Each case therefore
        // needs at least two, or the index would run out of range.
        SCOPED_TRACE(c.args[c.args.size() - 2] + " " + c.args.back());
        const RunResult r = Game(c.args, Cwd());
        EXPECT_EQ(r.code, 2);
        // An ASSERT in this loop ends the whole test, so the cases after a failing one are not
        // run.
        ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("lanefire: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(root / "missing"));
    }
}

// Each case gets its own data folder with one damaged file. The game has to say what is wrong
// once, still play a level to its end, and keep the damaged file where the case names one.
TEST_F(GameBinaryTest, DamagedDataFoldersStillPlay) {
    // The brackets balance, so the text is valid JSON and only its depth of 100000 can be the
    // reason to reject it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::string prefs, remote;  // empty: no such file
        int level;                  // the level the bot then plays
        const char* said;           // a line the run prints once
        const char* keptAside;      // the file that is kept as <name>.bad-<time>, or nullptr
    };
    // The level shows how much was saved. "nested prefs" stores level 3 but plays level 1, because
    // the whole file is dropped. "one bad entry" keeps its level 2: only 1e400, too big for a
    // double, and the byte that is not UTF-8 are dropped.
    const Case cases[] = {
        {"lowest level", R"({"ints":{"CURRENT_PLAYER_LEVEL":-2147483648}})", "", 1, "is outside 1..",
         "prefs.json"},
        {"level zero", R"({"ints":{"CURRENT_PLAYER_LEVEL":0}})", "", 1, "is outside 1..", "prefs.json"},
        {"nested prefs", R"({"x":)" + deep + R"(,"ints":{"CURRENT_PLAYER_LEVEL":3}})", "", 1, "nests deeper",
         "prefs.json"},
        {"one bad entry",
         "{\"ints\":{\"CURRENT_PLAYER_LEVEL\":2},\"floats\":{\"x\":1e400},\"strings\":{\"s\":\"\xff\"}}", "",
         2, "dropped 2 unreadable entries", "prefs.json"},
        {"nested remote config", "", "{\"a\":" + deep + "}", 1, "nests deeper", "remote_config.json"},
        {"bad gun entry", "", R"({"GunsConfig":"[{\"type\":1,\"damage\":\"ten\"}]"})", 1,
         "GunsConfig[0] is left out", nullptr},
        {"empty line-up", "", R"({"PredefFlow":"[{\"type\":1,\"enemies\":[]}]"})", 1, "nothing to fight",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is also the folder name, so two cases must not share one, or the second
        // would find the files of the first.
        const fs::path data = root / c.name;
        if (!c.prefs.empty()) WriteFile(data / "prefs.json", c.prefs);
        if (!c.remote.empty()) WriteFile(data / "remote_config.json", c.remote);
        // Read before the run, since the game moves or replaces the file. Without keptAside the
        // name "none" matches no file, and the empty text is not used.
        const std::string before = ReadFile(data / (c.keptAside ? c.keptAside : "none"));
        RunResult r;
        const Json level = PlayOneLevel(data, r);
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_TRUE(level.is_object()) << r.err;
        EXPECT_EQ(level["level"], c.level);
        EXPECT_TRUE(level["result"] == "won" || level["result"] == "lost") << level.dump();
        EXPECT_EQ(CountLines(r.err, c.said), 1) << r.err;
        if (c.keptAside) {
            // Exactly one copy, byte for byte the damaged text: the player's data can still be
            // recovered by hand.
            const auto kept = BadCopies(data, c.keptAside);
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadFile(kept[0]), before);
        }
    }
}

// One run covers two troubles: a store that can't be written and an analytics file whose last line
// was cut off.
TEST_F(GameBinaryTest, AnUnwritableStoreIsSaidOnceAndAnalyticsStayWholeLines) {
    const fs::path data = root / "data";
    // A folder where the save's temporary file goes makes every save fail, even for root; it holds a
    // file, so starting the game can't clear it away as a crash's leftover.
    WriteFile(data / "prefs.json.tmp" / "keep", "x");
    // There is no newline at the end, as after a crash in the middle of a write. The game has to
    // start a new line before its first event, or that event would be glued to the cut one.
    WriteFile(data / "analytics.jsonl", "{\"event\":\"level_started\",\"lev");
    RunResult r;
    // The returned level is not needed; only the log and the files the run leaves are checked.
    PlayOneLevel(data, r);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(CountLines(r.err, "could not save"), 1) << r.err;

    const std::vector<std::string> events = Lines(ReadFile(data / "analytics.jsonl"));
    // The cut line and at least two events of this run, so the loop below can't pass on an empty
    // list.
    ASSERT_GT(events.size(), 2u);
    EXPECT_EQ(events[0], "{\"event\":\"level_started\",\"lev") << "the cut line stays as it was";
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_FALSE(Json::parse(events[i], nullptr, false).is_discarded()) << events[i];
}

#if defined(LF_CMAKE_COMMAND) && defined(LF_BUILD_DIR)
// Installs the build into a prefix inside the test's folder and runs the copy from there.
TEST_F(GameBinaryTest, TheInstalledGameRunsFromAnotherFolder) {
    const fs::path prefix = root / "prefix";
    // Start runs execv, which does not search PATH, so the CMake command has to be a full path.
    const RunResult install =
        Start(LF_CMAKE_COMMAND, {"--install", LF_BUILD_DIR, "--prefix", prefix.string()}, Cwd());
    ASSERT_EQ(install.code, 0) << install.out << install.err;
    const fs::path game = prefix / "bin" / "lanefire";
    ASSERT_TRUE(fs::is_regular_file(game));
    const fs::path assets = prefix / "share" / "lanefire" / "assets";
    // A sample from the asset root and two of its subfolders, enough to notice a folder that the
    // install rules leave out.
    for (const char* file : {"settings.json", "locale/en.json", "tuning/guns.json"})
        EXPECT_TRUE(fs::is_regular_file(assets / file)) << file;

    const RunResult r = Start(
        game.string(), {"--headless", "--frames", "100", "--data-dir", (root / "data").string()}, Cwd());
    ASSERT_EQ(r.code, 0) << r.err;
    // The log has to name the installed assets. A copy that found some other asset folder would
    // pass the remaining checks just as well.
    EXPECT_EQ(CountLines(r.err, "[info] assets: " + assets.lexically_normal().string()), 1) << r.err;
    EXPECT_EQ(CountLines(r.err, "[error]"), 0) << r.err;
    EXPECT_EQ(CountLines(r.out, "scene Main"), 1) << r.out;
}
#endif

}  // namespace

// The game's tools run through the executable: the balance simulator with its shards, merge and
// comparison, check-config and the analytics summary, and what each says to bad arguments.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace lf::gameprocess;

// The tools run in root/cwd, so a relative argument such as "table" or "o" is looked up there. P
// gives absolute paths directly under root for files that a test reads back itself.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("lf_tools_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "cwd");
    }
    void TearDown() override { fs::remove_all(root); }

    // The arguments go on unchanged; the first one picks the tool, and without a tool name the
    // game itself runs.
    RunResult Run(std::vector<std::string> args) { return Game(args, root / "cwd"); }
    std::string P(const char* name) const { return (root / name).string(); }

    fs::path root;
};

// A missing or broken table comes back as a discarded value, not an exception; is_object() is
// false for it.
nlohmann::json Table(const fs::path& dir) {
    return nlohmann::json::parse(ReadFile(dir / "balance.json"), nullptr, false);
}

// Plays a small batch in one go, then again as two shards, merges the shards and expects the same
// table. The comparison at the end reuses the folders written before it.
TEST_F(ToolsTest, TwoShardsMergeIntoTheTableOfTheWholeBatch) {
    // Two levels with two runs each and one skill make 4 runs, so each of the two shards plays 2.
    // Changing the batch changes the counts checked below.
    const std::vector<std::string> batch = {"balance", "--levels", "1-2", "--runs", "2", "--seed", "5",
                                            "--skills", "expert", "--jobs", "2"};
    // Adds to a copy, so that the three runs share the same levels, seed and skill and differ only
    // in shard and output folder.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = batch;
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    const RunResult whole = Run(with({"--out", P("whole")}));
    ASSERT_EQ(whole.code, 0) << whole.out << whole.err;
    const RunResult one = Run(with({"--shard", "1/2", "--out", P("s1")}));
    const RunResult two = Run(with({"--shard", "2/2", "--out", P("s2")}));
    ASSERT_EQ(one.code, 0) << one.err;
    ASSERT_EQ(two.code, 0) << two.err;

    // Not const: the shard lists are erased from the tables before they are compared.
    nlohmann::json w = Table(root / "whole"), s1 = Table(root / "s1");
    ASSERT_TRUE(w.is_object());
    ASSERT_EQ(w["runs"].size(), 4u);
    for (const auto& r : w["runs"]) {
        const std::string result = r["result"];
        EXPECT_TRUE(result == "won" || result == "lost" || result == "timeout") << r.dump();
        // Guards against runs that end at once and would still carry a valid result.
        EXPECT_GT(r["seconds"].get<double>(), 1.0) << r.dump();
    }
    EXPECT_EQ(w["levels"][0]["type"], "Level");
    EXPECT_EQ(s1["runs"].size(), 2u);
    // A shard knows the size of the whole batch: of 4 runs it played 2, so 2 are missing. The
    // merge must bring this to 0.
    EXPECT_EQ(s1["missingRuns"], 2);
    for (const char* plot : {"pass_rate.svg", "health_left.svg", "coins.svg", "duration.svg"})
        EXPECT_EQ(ReadFile(root / "whole" / plot).rfind("<svg", 0), 0u) << plot;

    // The shards are given in reverse on purpose. The list of shards follows the order of the
    // arguments, but the runs must not depend on it.
    const RunResult merge = Run({"balance", "--merge", P("s2"), P("s1"), "--out", P("merged")});
    ASSERT_EQ(merge.code, 0) << merge.err;
    nlohmann::json m = Table(root / "merged");
    EXPECT_EQ(m["shards"], nlohmann::json({"2/2", "1/2"}));
    EXPECT_EQ(m["missingRuns"], 0);
    // Played in other processes, in another order: the very same runs.
    m.erase("shards");
    // The shard list is the one part that may differ between the whole batch and the merge.
    // Everything else is compared, so a new field that depends on how the batch was split would
    // fail here.
    w.erase("shards");
    EXPECT_EQ(m, w);
    EXPECT_NE(merge.out.find("expert"), std::string::npos) << merge.out;

    // The same shard twice is refused.
    const RunResult twice = Run({"balance", "--merge", P("s1"), P("s1"), "--out", P("bad")});
    EXPECT_EQ(twice.code, 2);
    EXPECT_EQ(CountLines(twice.err, "repeats"), 1) << twice.err;

    // One table is named by its folder and the other by its file, so both spellings are covered.
    // The second holds only half of the batch, and the comparison must still work.
    const RunResult compare = Run({"balance", "--compare", P("whole"), P("s1") + "/balance.json", "--out", P("cmp")});
    ASSERT_EQ(compare.code, 0) << compare.err;
    for (const char* plot : {"compare_pass_rate.svg", "compare_duration.svg"})
        EXPECT_NE(ReadFile(root / "cmp" / plot).find("stroke-dasharray"), std::string::npos) << plot;
}

// Runs each bad command line and expects code 2 and a single line on stderr that names the tool
// and the mistake.
TEST_F(ToolsTest, BadArgumentsGetOneLineAndExitTwo) {
    // Serves two kinds of case: as a folder it can't be read by check-config, and for merge it
    // holds valid JSON that is no balance table.
    WriteFile(root / "cwd" / "table" / "balance.json", "{}");
    // The options a batch needs apart from --levels, so a case can add just its mistake without
    // being refused for a missing option.
    const std::vector<std::string> base = {"--runs", "2", "--seed", "1", "--out", "o"};
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The extras come after the base, so "--runs 0" follows "--runs 2" and the later value must
    // still be checked. Cases about missing options, merge and compare pass false to leave the
    // base out.
    auto balance = [&](std::vector<std::string> extra, bool withBase = true) {
        std::vector<std::string> a = {"balance"};
        if (withBase) a.insert(a.end(), base.begin(), base.end());
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    // The shard cases sit on both edges of the range: with two shards, 0/2 is one too low and 3/2
    // one too high. For levels, 0-3 starts too low and 5-2 runs backwards.
    const std::vector<Case> cases = {
        {balance({"--levels", "0-3"}), "bad value for --levels"},
        {balance({"--levels", "5-2"}), "bad value for --levels"},
        {balance({"--levels", "1-2", "--runs", "0"}), "bad value for --runs"},
        {balance({"--levels", "1-2", "--jobs", "0"}), "bad value for --jobs"},
        {balance({"--levels", "1-2", "--jobs", "many"}), "bad value for --jobs"},
        {balance({"--levels", "1-2", "--seed", "-1"}), "bad value for --seed"},
        {balance({"--levels", "1-2", "--shard", "3/2"}), "bad value for --shard"},
        {balance({"--levels", "1-2", "--shard", "0/2"}), "bad value for --shard"},
        {balance({"--levels", "1-2", "--shard", "half"}), "bad value for --shard"},
        {balance({"--levels", "1-2", "--skills", "novice,pro"}), "bad value for --skills"},
        {balance({"--levels", "1-2", "--remote-config", "nowhere.json"}), "cannot read the remote config"},
        {balance({"--levels", "1-2", "--frobnicate"}), "unknown option for balance"},
        {balance({"--levels"}), "missing value for --levels"},
        {balance({"--levels", "1-2", "--out", "o"}, false), "needs --levels A-B, --runs N and --seed S"},
        {balance({"--levels", "1-2", "--runs", "2", "--seed", "1"}, false), "needs --out"},
        {balance({"--merge", "--out", "o"}, false), "--merge needs the folders"},
        {balance({"--merge", "nowhere", "--out", "o"}, false), "no balance table at"},
        {balance({"--merge", "table", "--seed", "1", "--out", "o"}, false), "takes only tables and --out"},
        {balance({"--merge", "table", "--out", "o"}, false), "no balance table (seed"},
        {balance({"--compare", "table"}, false), "--compare needs two tables"},
        {{"check-config"}, "which file?"},
        {{"check-config", "a.json", "b.json"}, "one file at a time"},
        {{"check-config", "nowhere.json"}, "cannot read nowhere.json"},
        {{"check-config", "table"}, "cannot read table"},
        {{"check-config", "--strict", "a.json"}, "unknown option: --strict"},
        {{"analytics", "nowhere.jsonl"}, "cannot read nowhere.jsonl"},
        {{"analytics", "--data-dir"}, "missing value for --data-dir"},
        {{"analytics", "--csv"}, "unknown option: --csv"},
        {{"analytics", "a", "--data-dir", "b"}, "not both"},
    };
    for (const Case& c : cases) {
        const RunResult r = Run(c.args);
        // The whole command line goes into each message. The checks are EXPECTs, so one bad case
        // doesn't hide those after it.
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(r.code, 2) << joined << "\n" << r.err;
        EXPECT_EQ(Lines(r.err).size(), 1u) << joined << "\n" << r.err;
        EXPECT_EQ(CountLines(r.err, c.says), 1) << joined << "\n" << r.err;
        // The prefix is built from the first argument, so a check-config case must begin with
        // "lanefire check-config: ".
        EXPECT_EQ(r.err.rfind("lanefire " + c.args[0] + ": ", 0), 0u) << joined << "\n" << r.err;
    }
}

TEST_F(ToolsTest, CheckConfigExitsOneOnAnyProblemAndNamesEach) {
    // LevelBoosterCars is a text that holds JSON, not a JSON array; this is the accepted form, so
    // it must raise no problem.
    WriteFile(root / "good.json", R"({"paintCost": 50, "LevelBoosterCars": "[0,5]"})");
    const RunResult good = Run({"check-config", P("good.json")});
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_EQ(CountLines(good.out, "(remote config): nothing wrong"), 1) << good.out;

    // Four mistakes of different kinds: an unknown name, a number out of range, a text for a
    // number, and a text that is cut off inside its JSON. They add up to the 4 problems expected
    // below.
    WriteFile(root / "broken.json",
              R"({"LevelBos": 6, "GasCanChance": 140, "OutlineSize": "5", "PredefFlow": "[{\"type\": 1"})");
    const RunResult broken = Run({"check-config", P("broken.json")});
    EXPECT_EQ(broken.code, 1);
    EXPECT_EQ(CountLines(broken.out, "(remote config): 4 problems"), 1) << broken.out;
    // The findings are the tool's result, so they are looked for on stdout and not on stderr.
    for (const char* line : {"LevelBos: unknown member (did you mean LevelBoss?); ignored",
                             "GasCanChance: 140 is out of its range 0..100; uses 30",
                             "OutlineSize: expected a whole number, found a text \"5\"; uses 5",
                             "PredefFlow: its text does not parse as JSON"})
        EXPECT_EQ(CountLines(broken.out, line), 1) << line << "\n" << broken.out;

    // A locale file, told by its folder, checked against the game's English texts.
    WriteFile(root / "locale" / "de.json", R"({"txt_world": "WELT {0}", "txt_hintShoot": 3})");
    // No --locale here: the folder name "locale" alone has to make the tool treat the file as one.
    const RunResult locale = Run({"check-config", P("locale/de.json")});
    EXPECT_EQ(locale.code, 1) << locale.out;
    EXPECT_EQ(CountLines(locale.out, "(locale): 1 problem"), 1) << locale.out;
    EXPECT_EQ(CountLines(locale.out, "txt_hintShoot: expected a text, found a whole number 3; the English"), 1)
        << locale.out;
    // Notes don't count as problems: this file has at least one and is still reported with just 1
    // problem.
    EXPECT_GE(CountLines(locale.out, "note: "), 1) << locale.out;
    // Only notes: nothing wrong.
    WriteFile(root / "locale" / "fr.json", R"({"txt_world": "MONDE {0}"})");
    // The same kind of file with the option given outright. It lacks the wrong type, so the code
    // is 0.
    EXPECT_EQ(Run({"check-config", "--locale", P("locale/fr.json")}).code, 0);
}

// Lets the bot play to fill a real analytics file, then reads it twice: found through the data
// folder as a table, and named directly as JSON.
TEST_F(ToolsTest, AnalyticsSumsUpWhatAGameSent) {
    const fs::path data = root / "data";
    ASSERT_EQ(Run({"--headless", "--autoplay", "--levels", "2", "--seed", "2", "--data-dir", data.string()}).code, 0);
    const RunResult table = Run({"analytics", "--data-dir", data.string()});
    ASSERT_EQ(table.code, 0) << table.err;
    EXPECT_EQ(CountLines(table.out, "level    started    won   lost"), 1) << table.out;
    EXPECT_EQ(CountLines(table.out, "coins in "), 1) << table.out;

    const RunResult json = Run({"analytics", (data / "analytics.jsonl").string(), "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << json.out;
    // Summed over the levels, because one level can be started more than once.
    int started = 0, ended = 0;
    for (const auto& l : j["levels"]) {
        started += l["started"].get<int>();
        ended += l["won"].get<int>() + l["lost"].get<int>();
    }
    // Two levels played to their end (a loss is played again, so there may be more).
    EXPECT_GE(started, 2);
    // At most one start may lack an end, the level begun last when the run stops. With 3 starts, 2
    // or 3 ends pass, while 1 or 4 fail.
    EXPECT_GE(ended, started - 1);
    EXPECT_LE(ended, started);
    // A line of the file that the tool could not read would be counted here instead of being
    // dropped silently.
    EXPECT_EQ(j["badLines"], 0);
}

}  // namespace

// Recording a bot run and playing it back through the game executable: the same hashes every
// time, and a replay that can't be trusted says why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace lf::gameprocess;

bool IsHex16(const std::string& s) {
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// "replay: frame N hash H" lines, in order.
std::vector<std::string> Hashes(const std::string& out) {
    std::vector<std::string> found;
    const std::string head = "replay: frame ";
    for (const std::string& l : Lines(out)) {
        if (l.rfind(head, 0) != 0) continue;
        const size_t digits = l.find_first_not_of("0123456789", head.size());
        if (digits == head.size() || digits == std::string::npos) continue;
        if (l.compare(digits, 6, " hash ") != 0 || !IsHex16(l.substr(digits + 6))) continue;
        found.push_back(l);
    }
    return found;
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("lf_replay_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "cwd");
    }
    void TearDown() override { fs::remove_all(root); }

    // One bot level from `data`, recorded into `file`.
    RunResult Record(const fs::path& data, const fs::path& file, const char* seed = "3") {
        return Game({"--headless", "--autoplay", "--levels", "1", "--seed", seed, "--data-dir", data.string(),
                     "--record", file.string()},
                    root / "cwd");
    }
    RunResult Replay(const fs::path& file, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--replay", file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Game(args, root / "cwd");
    }

    fs::path root;
};

TEST_F(ReplayTest, ARecordedRunReplaysToTheSameHashesEveryTime) {
    const fs::path file = root / "run.replay";
    const RunResult rec = Record(root / "data", file);
    ASSERT_EQ(rec.code, 0) << rec.err;
    const std::vector<std::string> recorded = Hashes(rec.out);
    // A level of the bot is several hundred frames: a hash every 60.
    ASSERT_GE(recorded.size(), 5u) << rec.out;

    const RunResult first = Replay(file), second = Replay(file);
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    ASSERT_EQ(second.code, 0) << second.out << second.err;
    EXPECT_EQ(Hashes(first.out), recorded);
    EXPECT_EQ(Hashes(second.out), recorded);
    EXPECT_EQ(CountLines(first.out, "replay: all " + std::to_string(recorded.size()) + " hashes match"), 1)
        << first.out;
    // The hashes follow the game: the run moved on from where it began.
    EXPECT_NE(recorded.front().substr(recorded.front().size() - 16),
              recorded.back().substr(recorded.back().size() - 16));
}

TEST_F(ReplayTest, AReplayStartsFromTheRecordedProgressAndLeavesTheDataFolderAlone) {
    const fs::path data = root / "data";
    // Some progress first, so the recording starts from a stored player.
    ASSERT_EQ(Game({"--headless", "--autoplay", "--levels", "1", "--seed", "1", "--data-dir", data.string()},
                   root / "cwd")
                  .code,
              0);
    const std::string stored = ReadFile(data / "prefs.json");
    ASSERT_NE(stored.find("CURRENT_PLAYER_DATA"), std::string::npos) << stored;
    const fs::path file = root / "run.replay";
    const RunResult rec = Record(data, file, "8");
    ASSERT_EQ(rec.code, 0) << rec.err;
    const std::string after = ReadFile(data / "prefs.json");

    const RunResult replay = Replay(file);
    ASSERT_EQ(replay.code, 0) << replay.out << replay.err;
    EXPECT_EQ(Hashes(replay.out), Hashes(rec.out));
    EXPECT_EQ(ReadFile(data / "prefs.json"), after) << "the replay played in a folder of its own";

    // A data folder that already holds progress is not written over.
    const RunResult over = Replay(file, {"--data-dir", data.string()});
    EXPECT_EQ(over.code, 2);
    EXPECT_EQ(CountLines(over.err, "already holds progress"), 1) << over.err;
}

TEST_F(ReplayTest, AReplayThatCannotBeTrustedSaysWhy) {
    const fs::path file = root / "run.replay";
    ASSERT_EQ(Record(root / "data", file).code, 0);
    const std::string text = ReadFile(file);

    // Other tuning: refused before it plays.
    WriteFile(root / "remote.json", "{\"defaultHealth\": 450}");
    const RunResult tuned = Replay(file, {"--remote-config", (root / "remote.json").string()});
    EXPECT_EQ(tuned.code, 2);
    EXPECT_EQ(CountLines(tuned.err, "recorded against other tuning"), 1) << tuned.err;
    EXPECT_TRUE(Hashes(tuned.out).empty()) << tuned.out;

    // A hash that no longer matches: the run plays on and names the first frame that differs.
    const std::string check = R"("f":120,"hash":")";
    const size_t hashAt = text.find(check);
    ASSERT_NE(hashAt, std::string::npos);
    ASSERT_TRUE(IsHex16(text.substr(hashAt + check.size(), 16)));
    std::string changedText = text;
    changedText.replace(hashAt + check.size(), 16, "0123456789abcdef");
    WriteFile(root / "changed.replay", changedText);
    const RunResult changed = Replay(root / "changed.replay");
    EXPECT_EQ(changed.code, 1);
    EXPECT_EQ(
        CountLines(changed.out, "replay: frame 120 differs from the recording (recorded 0123456789abcdef)"),
        1)
        << changed.out;
    EXPECT_EQ(CountLines(changed.out, "the first at frame 120"), 1) << changed.out;

    // An input left out changes the run from then on.
    const std::string firstDown = "\"in\":\"down\"";
    const size_t at = text.find(firstDown);
    ASSERT_NE(at, std::string::npos);
    const size_t lineStart = text.rfind('\n', at) + 1, lineEnd = text.find('\n', at) + 1;
    WriteFile(root / "dropped.replay", text.substr(0, lineStart) + text.substr(lineEnd));
    const RunResult dropped = Replay(root / "dropped.replay");
    EXPECT_EQ(dropped.code, 1) << dropped.out;

    // Not a replay at all.
    WriteFile(root / "junk.replay", "hello\n");
    const RunResult junk = Replay(root / "junk.replay");
    EXPECT_EQ(junk.code, 2);
    EXPECT_EQ(CountLines(junk.err, "not a replay"), 1) << junk.err;
}

}  // namespace

/*
 * Tests the path checks that follow parsing: ParseCommandLine has to accept the arguments, then
 * CheckPaths looks at the disk and answers with an empty string or one line about the problem. The
 * fixture builds a small tree for this, with a folder, a plain text file, a JSON object and a JSON
 * list, and removes it after the test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

class CommandLinePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // anything left under the same name is cleared first.
        dir = fs::temp_directory_path() / ("lf_cli_paths_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        // Each temporary stream closes at the end of its statement, so the contents are on disk
        // before a test reads them.
        std::ofstream(dir / "file.txt") << "x";
        std::ofstream(dir / "config.json") << R"({"DefaultHealth":300})";
        std::ofstream(dir / "list.json") << "[1,2]";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const std::string& rel) const { return (dir / rel).string(); }

    fs::path dir;
};

TEST_F(CommandLinePathsTest, EveryBadPathIsOneLineBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;  // nullptr: accepted
    };
    const Case cases[] = {
        {{"--report", At("missing/r.json")}, "no folder"},
        {{"--report", At("file.txt/r.json")}, "no folder"},
        {{"--report", At("folder")}, "names a folder"},
        {{"--report", At("folder/r.json")}, nullptr},
        {{"--report", "r.json"}, nullptr},
        {{"--screenshot", At("missing/s.png")}, "no folder"},
        {{"--screenshot", At("folder")}, "names a folder"},
        {{"--screenshot", At("folder/s.png")}, nullptr},
        {{"--data-dir", At("file.txt")}, "--data-dir is a file"},
        {{"--data-dir", At("file.txt/sub")}, "is a file"},
        {{"--data-dir", At("folder")}, nullptr},
        {{"--data-dir", At("new/deeper/data")}, nullptr},
        {{"--remote-config", At("folder")}, "names a folder"},
        {{"--remote-config", At("missing.json")}, "cannot read the remote config file"},
        {{"--remote-config", At("file.txt")}, "is not valid JSON"},
        {{"--remote-config", At("list.json")}, "is not a JSON object"},
        {{"--remote-config", At("config.json")}, nullptr},
        {{"--lang", "zz"}, "no texts for --lang zz"},
        {{"--lang", "en"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = c.args;
        args.push_back("--autoplay");  // a report is only written by the bot
        const ParseResult r = ParseCommandLine(args);
        ASSERT_TRUE(r.Ok()) << r.error;
        const std::string why = CheckPaths(r.options);
        // The continue is needed as well: a null fragment must not reach find below.
        if (!c.fragment) {
            EXPECT_EQ(why, "");
            continue;
        }
        EXPECT_NE(why.find(c.fragment), std::string::npos) << why;
        EXPECT_NE(why.find(c.args[1]), std::string::npos) << "the line names the path: " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
    // The case with new/deeper/data was accepted although none of those folders exist, so this
    // shows that accepting a path does not create it.
    EXPECT_FALSE(fs::exists(dir / "new")) << "checking makes no folder";
}

}  // namespace
}  // namespace lf

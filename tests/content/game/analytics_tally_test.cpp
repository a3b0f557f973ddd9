#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/autoplay/AnalyticsTally.h"
#include "platform/sdk/LocalSdk.h"
#include "platform/sdk/PublisherSdk.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

class AnalyticsTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lf_analytics_tally_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        PublisherSdk::Set(nullptr);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void Append(const std::string& text) {
        std::ofstream(dir / "analytics.jsonl", std::ios::app | std::ios::binary) << text;
    }
    fs::path dir;
};

// The bot asks at the start and the end of every level; the file is read on from where the last
// count stopped, a line still being written waits, and a file that starts over is counted anew.
TEST_F(AnalyticsTallyTest, CountsWhatWasSentReadingOnlyNewLines) {
    LocalSdkOptions options;
    options.DataDir = dir.string();
    LocalSdk sdk(options);
    sdk.Initialize("key");
    PublisherSdk::Set(&sdk);
    AnalyticsTally tally;

    EXPECT_EQ(tally.Count("level_summary"), 0);
    sdk.CustomEvent("level_summary", R"({"status":"win"})");
    sdk.LevelStarted(2);
    sdk.CustomEvent("level_summary", R"({"status":"lose"})");
    EXPECT_EQ(tally.Count("level_summary"), 2);
    EXPECT_EQ(tally.Count("level_started"), 1);

    Append(R"({"event":"level_summary","status")");
    EXPECT_EQ(tally.Count("level_summary"), 2) << "half a line is not an event yet";
    Append(":\"win\"}\nnot json\n{\"event\":7}\n");
    EXPECT_EQ(tally.Count("level_summary"), 3);

    fs::resize_file(dir / "analytics.jsonl", 0);
    sdk.LevelStarted(3);
    EXPECT_EQ(tally.Count("level_summary"), 0);
    EXPECT_EQ(tally.Count("level_started"), 1);
    EXPECT_EQ(tally.Count("never_sent"), 0);
}

}  // namespace
}  // namespace lf

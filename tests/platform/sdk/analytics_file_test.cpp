#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "SdkTempDir.h"
#include "platform/sdk/AnalyticsFile.h"

namespace lf {
namespace {

using AnalyticsFileTest = SdkTempDir;

TEST_F(AnalyticsFileTest, EveryEventStartsALineOfItsOwn) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nullopt: no file yet
        std::string after;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "{\"e\":1}\n{\"e\":2}\n"},
        {"empty file", "", "{\"e\":1}\n{\"e\":2}\n"},
        {"whole lines", "{\"old\":0}\n", "{\"old\":0}\n{\"e\":1}\n{\"e\":2}\n"},
        // A crash cut the last event short: it stays as it was, the new ones are whole.
        {"cut short", "{\"old\":0}\n{\"event\":\"lev",
         "{\"old\":0}\n{\"event\":\"lev\n{\"e\":1}\n{\"e\":2}\n"},
        {"one byte", "x", "x\n{\"e\":1}\n{\"e\":2}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / "analytics.jsonl").string();
        std::filesystem::remove(path);
        if (c.before) Write("analytics.jsonl", *c.before);
        {
            AnalyticsFile file(path);
            EXPECT_TRUE(file.Append("{\"e\":1}"));
            EXPECT_TRUE(file.Append("{\"e\":2}"));
        }
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.after);
    }
}

}  // namespace
}  // namespace lf

/*
 * Feeds RemoteConfigLoader and JsonDocument text that is too deeply nested, cut short or of the
 * wrong kind, and checks that callers get "{}" or a clear problem text instead of a crash. The
 * depth of a text is counted before it is accepted, with 512 levels as the limit. For files, the
 * loader also decides what happens to a bad one: a copy in the data folder is moved aside, while a
 * file the player named is left in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SdkTempDir.h"
#include "platform/json/JsonDocument.h"
#include "platform/sdk/RemoteConfigLoader.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// A config whose PredefFlow member holds `depth` - 1 nested arrays (or objects), so the whole text
// nests `depth` levels deep.
std::string Nested(int depth, bool objects = false) {
    // For depth 3 the loop runs twice and gives {"PredefFlow":[[]],"LevelBoss":4}: two arrays plus
    // the outer object. With objects the innermost one needs a value, so a 1 is put in the middle,
    // which adds no level.
    std::string open, close;
    for (int i = 1; i < depth; ++i) {
        open += objects ? "{\"a\":" : "[";
        close += objects ? "}" : "]";
    }
    if (objects) return "{\"PredefFlow\":" + open + "1" + close + ",\"LevelBoss\":4}";
    return "{\"PredefFlow\":" + open + close + ",\"LevelBoss\":4}";
}

class RemoteConfigLoaderTest : public SdkTempDir {
protected:
    // Counts the moved-aside copies of a file. A match at position 0 makes rfind a prefix test, so
    // whatever follows ".bad-" in the name does not matter.
    int BadCopies(const std::string& name) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().rfind(name + ".bad-", 0) == 0;
        return n;
    }
};

TEST_F(RemoteConfigLoaderTest, NestingBeyondTheLimitGivesTheDefaultsWithOneLine) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {Nested(JsonDocument::MaxDepth), true},
        {Nested(JsonDocument::MaxDepth + 1), false},
        {Nested(JsonDocument::MaxDepth, true), true},
        {Nested(JsonDocument::MaxDepth + 1, true), false},
        // Deep enough to overflow the stack of a recursive writer or copy.
        {Nested(60000), false},
        {Nested(60000, true), false},
    };
    for (const Case& c : cases) {
        // Only the length goes into the trace, because the longest text has about 360,000
        // characters.
        SCOPED_TRACE(c.text.size());
        LogCapture log;
        const std::string out = RemoteConfigLoader::FromText(c.text, "test config");
        if (c.accepted) {
            // The output equals the input because Nested writes no spaces, and because members
            // keep their order: PredefFlow stays ahead of LevelBoss.
            EXPECT_EQ(out, c.text);
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(out, "{}");
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("test config nests deeper than 512 levels; using defaults"))
                << log.Lines()[0];
        }
    }
}

TEST_F(RemoteConfigLoaderTest, ABadCopyInTheDataFolderIsMovedAsideButANamedFileStays) {
    const std::string texts[] = {Nested(60000), "{\"LevelBoss\": ", "[1,2]"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        // Starts each round with an empty folder, so moved copies from the round before do not add
        // to the count of 1 expected below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string own = Write("remote_config.json", text);
        const std::string named = Write("named.json", text);
        {
            LogCapture log;
            // The flag is false for the data folder's own file and true for one the player named.
            // It decides whether a bad file may be moved.
            EXPECT_EQ(RemoteConfigLoader::FromFile(own, false), "{}");
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("moved it to")) << log.Lines()[0];
            EXPECT_FALSE(fs::exists(own));
            EXPECT_EQ(BadCopies("remote_config.json"), 1);
        }
        {
            LogCapture log;
            EXPECT_EQ(RemoteConfigLoader::FromFile(named, true), "{}");
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(fs::exists(named)) << "the player's own file is left where it is";
            EXPECT_EQ(BadCopies("named.json"), 0);
        }
        // The next start meets no bad file and says nothing.
        LogCapture log;
        // The bad file was moved away, so this call finds nothing, which is silent for the data
        // folder's own file.
        EXPECT_EQ(RemoteConfigLoader::FromFile(own, false), "{}");
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(RemoteConfigLoaderTest, AFolderIsNoFile) {
    fs::create_directories(dir / "folder.json");
    LogCapture log;
    // The path exists but cannot be read as a file, so it is reported and left where it is.
    EXPECT_EQ(RemoteConfigLoader::FromFile((dir / "folder.json").string(), true), "{}");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot read")) << log.Lines()[0];
    EXPECT_TRUE(fs::is_directory(dir / "folder.json"));
}

TEST(JsonDocumentDepth, CountsBracketsOutsideStringsWithoutRecursion) {
    struct Case {
        std::string text;
        int depth;
    };
    // In the third case { [ { [ reaches 4, and the later "c":{} only 2. In the fourth, brackets
    // inside strings do not count, an escaped quote does not end a string, and the array with one
    // object gives 2. The last shows that counting stops one past the limit instead of reporting
    // 100000.
    const Case cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a":[{"b":[]}],"c":{}})", 4},
        {R"(["[[[[", "\"[[", "\\", {"{{":"]]]"}])", 2},
        {std::string(100000, '[') + std::string(100000, ']'), JsonDocument::MaxDepth + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonDocument::NestingDepth(c.text), c.depth) << c.text.substr(0, 30);

    JsonDocument doc;
    std::string problem;
    EXPECT_FALSE(doc.Parse(std::string(100000, '[') + std::string(100000, ']'), &problem));
    EXPECT_EQ(problem, "nests deeper than 512 levels");
    EXPECT_TRUE(doc.Root().IsNull());
    // The same document and problem string are used again: the new message replaces the old one,
    // and failed parses do not stop a later good one. Exactly 512 levels still pass.
    EXPECT_FALSE(doc.Parse("[1,", &problem));
    EXPECT_EQ(problem, "is not valid JSON");
    EXPECT_TRUE(doc.Parse(std::string(512, '[') + std::string(512, ']'), &problem));
}

}  // namespace
}  // namespace lf

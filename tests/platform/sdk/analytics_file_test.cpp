/*
 * Checks that AnalyticsFile puts each event on a line of its own whatever the file held before,
 * recovers from a write that fails halfway, and logs a lasting failure once. The tests prepare a
 * file, append events and compare what is on disk. The full-disk test lowers the process's own
 * file size limit, so it needs POSIX resource limits and signals.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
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
        // All cases use the same path, so the last case's file must go, or "no file" would not be
        // true.
        std::filesystem::remove(path);
        if (c.before) Write("analytics.jsonl", *c.before);
        {
            // The block ends the writer before the file is read, so the check does not depend on
            // when it flushes.
            AnalyticsFile file(path);
            EXPECT_TRUE(file.Append("{\"e\":1}"));
            EXPECT_TRUE(file.Append("{\"e\":2}"));
        }
        std::ifstream in(path, std::ios::binary);
        // Compares bytes rather than lines, so a missing or doubled newline at the end would show.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.after);
    }
}

// The file size limit stands in for a disk that fills up mid-line: the kernel writes what fits and
// refuses the rest, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default this signal ends the process when a write passes the limit. It is ignored
        // before the limit drops, so the write returns an error instead.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        Set(bytes);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so no write can hit it once the old signal handling returns.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    void Set(rlim_t bytes) {
        rlimit l = saved;
        // Only the soft limit changes. Lowering the hard one could not be undone by an ordinary
        // process, and Lift would fail.
        l.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
    }
    void Lift() { setrlimit(RLIMIT_FSIZE, &saved); }

private:
    rlimit saved{};
    void (*previous)(int) = SIG_DFL;
};

TEST_F(AnalyticsFileTest, AFullDiskLeavesOnlyWholeLinesAndEventsResumeWhenThereIsRoom) {
    const std::string path = Write("analytics.jsonl", "{\"old\":0}\n");
    const std::string event = "{\"event\":\"level_started\",\"level\":7}";
    LogCapture log;
    AnalyticsFile file(path);
    {
        // Room for half an event.
        FileSizeLimit limit(11 + event.size() / 2);
        // The old line takes 10 bytes and the limit is 11 + 17 = 28, so 18 of the event's 35 bytes
        // fit.
        EXPECT_FALSE(file.Append(event));
        EXPECT_FALSE(file.Append(event));
        EXPECT_TRUE(file.Failed());
        EXPECT_EQ(log.Count("cannot write"), 1) << "said once while the disk stays full";
        // The half that did fit has been taken back, so only the old line remains.
        EXPECT_EQ(ReadLines("analytics.jsonl"), std::vector<std::string>{"{\"old\":0}"});
        limit.Lift();
        // The same object recovers by itself once there is room; it is not reopened by the test.
        EXPECT_TRUE(file.Append(event));
    }
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(log.Count("writing " + path + " again"), 1);
    EXPECT_TRUE(file.Append("{\"e\":2}"));
    EXPECT_EQ(ReadLines("analytics.jsonl"), (std::vector<std::string>{"{\"old\":0}", event, "{\"e\":2}"}));
    // Failed attempts are not counted: four appends, two lines.
    EXPECT_EQ(file.LinesWritten(), 2);
}

TEST_F(AnalyticsFileTest, AFolderThatCannotHoldTheFileIsSaidOnce) {
    // A plain file stands where a folder is needed, so opening fails whatever the user's
    // permissions are.
    Write("not-a-folder", "x");
    LogCapture log;
    AnalyticsFile file((dir / "not-a-folder" / "analytics.jsonl").string());
    EXPECT_FALSE(file.Append("{\"e\":1}"));
    EXPECT_FALSE(file.Append("{\"e\":2}"));
    EXPECT_TRUE(file.Failed());
    EXPECT_EQ(log.Count("cannot open"), 1);
}

}  // namespace
}  // namespace lf

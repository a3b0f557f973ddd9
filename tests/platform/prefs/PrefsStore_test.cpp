/*
 * Checks a preferences store that keeps int, float and string values in one JSON file, through
 * reloads, failing saves and damaged files. The fixture gives a test its own folder and records
 * the log lines, so results are judged by three things: the values read back, the bytes left on
 * disk and the number and level of log lines. Many tests follow one path: open a store, set
 * values, save, then open a second store on the same folder, which can know only what reached the
 * disk. Failures come from a fault hook, which is told the coming file step and returns 0 to let
 * it run or an errno value to make it fail, or from real conditions such as a read-only folder.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsFileReader.h"

namespace {

namespace fs = std::filesystem;
using lf::LogLevel;
using lf::PrefsStore;
using Step = PrefsStore::FileStep;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// because the iterator starts at its end, so a missing file and an empty one look alike here.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream does not create folders, so the parent must exist
// already; tests that plant a file before Open call create_directories first.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Lets the nesting cases move with the reader's own limit.
constexpr int PrefsFileReaderDepth() {
    return lf::PrefsFileReader::MaxDepth;
}

// Floats are compared by bit pattern because == calls -0.f and 0.f equal and would miss a lost
// sign.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// A fresh folder per test, and every log line with its level.
class PrefsStoreTest : public ::testing::Test {
protected:
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("lf_prefs_" + std::to_string(::getpid()) + "_" + info->name());
        // The folder is cleared but not created: Open creates it, and a test that needs it earlier
        // does so itself.
        fs::remove_all(dir);
        // Must be read before SetSink below replaces it. The new sink captures this fixture, so
        // TearDown has to put the old one back before the fixture is destroyed.
        previousSink = lf::Log::GetSink();
        lf::Log::SetEchoToStderr(false);
        lf::Log::SetSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    void TearDown() override {
        lf::Log::SetSink(previousSink);
        lf::Log::SetEchoToStderr(true);
        std::error_code ec;
        // A folder left without write permission would keep remove_all from deleting its entries.
        // The error_code forms also keep a folder that was never made from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    int Count(LogLevel level) const {
        int n = 0;
        // The comparison is evaluated first and adds 1 for a match, 0 otherwise.
        for (const auto& [l, text] : lines) n += l == level;
        return n;
    }
    std::string AllLines() const {
        std::string all;
        for (const auto& [l, text] : lines) all += text + "\n";
        return all;
    }
    fs::path File() const { return dir / "prefs.json"; }
    fs::path Temp() const { return dir / "prefs.json.tmp"; }
    // prefs.json.bad-<unix time>, with -<n> when that name was taken.
    std::vector<fs::path> BadFiles() const {
        const std::string prefix = "prefs.json.bad-";
        std::vector<fs::path> found;
        // The iteration order is unspecified, so a test expecting several files has to sort what
        // it finds. The folder must exist, or the iterator throws.
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) continue;
            // Digits and dashes alone may follow the prefix: prefs.json.bad-1700000000-2 is found,
            // prefs.json.bad-1700000000.tmp is not.
            if (name.find_first_not_of("0123456789-", prefix.size()) == std::string::npos)
                found.push_back(e.path());
        }
        return found;
    }

    fs::path dir;
    // In the order logged. Tests clear it midway when they need to count the lines of one step
    // alone.
    std::vector<std::pair<LogLevel, std::string>> lines;
    lf::Log::Sink previousSink;
};

TEST_F(PrefsStoreTest, ValuesSurviveASaveAndReloadBitForBit) {
    // The extremes of the type and an empty key, which is a key like any other.
    const std::pair<const char*, int> ints[] = {{"CURRENT_PLAYER_LEVEL", 12},
                                                {"zero", 0},
                                                {"min", std::numeric_limits<int>::min()},
                                                {"max", std::numeric_limits<int>::max()},
                                                {"", -1}};
    // One third and one tenth have no exact binary or short decimal form, so the saved text needs
    // enough digits to lead back to the same bits. The others cover the sign of zero and both ends
    // of the range.
    const std::pair<const char*, float> floats[] = {{"third", 1.f / 3.f},
                                                    {"tenth", 0.1f},
                                                    {"negZero", -0.f},
                                                    {"tiny", std::numeric_limits<float>::denorm_min()},
                                                    {"huge", std::numeric_limits<float>::max()},
                                                    {"lowest", std::numeric_limits<float>::lowest()},
                                                    {"whole", 300.f}};
    // Text that JSON must escape or pass through: a JSON document inside a string, quotes,
    // backslashes, control characters and multi-byte UTF-8. The space after \x01 matters, since a
    // hex escape in C++ swallows every hex digit that follows.
    const std::pair<const char*, std::string> strings[] = {
        {"CURRENT_PLAYER_DATA", R"({"MaxHealth":300.0,"currentBoosters":{"Machinegun":0}})"},
        {"empty", ""},
        {"text", "quote \" backslash \\ newline \n tab \t nul-free \x01 unicode \xc3\xa9\xe2\x82\xac"},
        {"cl\xc3\xa9 with spaces.and.dots", "v"}};

    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir));
        for (const auto& [k, v] : ints) store.SetInt(k, v);
        for (const auto& [k, v] : floats) store.SetFloat(k, v);
        for (const auto& [k, v] : strings) store.SetString(k, v);
        ASSERT_TRUE(store.Save()) << AllLines();
    }
    PrefsStore back;
    ASSERT_TRUE(back.Open(dir));
    // The defaults 7, 7.f and "def" are not among the stored values, so a key that went missing
    // cannot pass.
    for (const auto& [k, v] : ints) EXPECT_EQ(back.GetInt(k, 7), v) << k;
    for (const auto& [k, v] : floats) EXPECT_EQ(Bits(back.GetFloat(k, 7.f)), Bits(v)) << k;
    for (const auto& [k, v] : strings) EXPECT_EQ(back.GetString(k, "def"), v) << k;
    EXPECT_TRUE(lines.empty()) << AllLines();

    // The file groups keys by type, each section in insertion order.
    const auto json = nlohmann::ordered_json::parse(ReadFile(File()));
    // ordered_json keeps members as they stand in the file; the plain json type would sort the
    // keys and hide a wrong order.
    std::vector<std::string> order;
    for (const auto& [section, members] : json.items()) {
        order.push_back(section);
        for (const auto& [key, value] : members.items()) order.push_back(key);
    }
    std::vector<std::string> expected{"ints"};
    for (const auto& [k, v] : ints) expected.push_back(k);
    expected.push_back("floats");
    for (const auto& [k, v] : floats) expected.push_back(k);
    expected.push_back("strings");
    for (const auto& [k, v] : strings) expected.push_back(k);
    EXPECT_EQ(order, expected);
}

TEST_F(PrefsStoreTest, FloatsAcrossTheWholeRangeReadBackBitIdentical) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    std::vector<std::pair<std::string, float>> values;
    // Walks the 32-bit patterns in steps just under 2^20, so the low mantissa bits change along
    // with sign and exponent. The counter has 64 bits because a 32-bit one would wrap round and
    // never pass the limit.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 1048573) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // SetFloat refuses NaN and infinities, so they cannot make the round trip.
        if (!std::isfinite(f)) continue;
        values.emplace_back("f" + std::to_string(bits), f);
        store.SetFloat(values.back().first, f);
    }
    // The walk visits 4097 patterns and about 16 of them are not finite. The check fails if a
    // changed step leaves too few values to prove much.
    ASSERT_GT(values.size(), 4000u);
    ASSERT_TRUE(store.Save());
    PrefsStore back;
    ASSERT_TRUE(back.Open(dir));
    // No finite value has the bits of the NAN default, so a missing key fails here.
    for (const auto& [k, f] : values) ASSERT_EQ(Bits(back.GetFloat(k, NAN)), Bits(f)) << k;
}

TEST_F(PrefsStoreTest, AKeyHoldsOneValueOfOneType) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    store.SetInt("k", 1);
    EXPECT_TRUE(store.HasKey("k"));
    // Reading a key as another type gives the caller's default; the int 1 is not converted to "1"
    // or 1.f.
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);
    // Setting another type replaces the int instead of storing a string beside it, so GetInt now
    // falls back to its default.
    store.SetString("k", "x");
    EXPECT_EQ(store.GetInt("k", 5), 5);
    EXPECT_EQ(store.GetString("k"), "x");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");

    store.SetFloat("f", 1.5f);
    // JSON has no way to write NaN or infinity. Each refused call logs one Error and leaves the
    // earlier 1.5 in place, hence the two errors below.
    store.SetFloat("f", NAN);
    store.SetFloat("f", INFINITY);
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(Count(LogLevel::Error), 2) << AllLines();

    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("b"), 2);  // indices behind a deleted key still resolve
    store.SetInt("b", 3);
    EXPECT_EQ(store.GetInt("b"), 3);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("f"));
}

TEST_F(PrefsStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    // Opening the temporary file is the step counted as one write. The hook returns 0, so it
    // watches the save without disturbing it.
    int writes = 0;
    store.SetFaultHook([&](Step s) {
        writes += s == Step::OpenTemp;
        return 0;
    });
    store.SetInt("coins", 10);
    store.SetFloat("vol", 0.5f);
    store.SetString("name", "x");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(writes, 1);

    // Same values, a missing key deleted, nothing else: no write.
    store.SetInt("coins", 10);
    store.SetFloat("vol", 0.5f);
    store.SetString("name", "x");
    store.DeleteKey("nope");
    // Setting an equal value or deleting an absent key must not mark the store dirty, or callers
    // that save often would rewrite the file for nothing.
    EXPECT_FALSE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(writes, 1);

    // Each change must cause a write by itself, including a new type under an old key and
    // MarkDirty, which alters no value. The order matters: vol must still exist when it is
    // deleted, and DeleteAll needs entries left to remove.
    const std::function<void()> changes[] = {
        [&] { store.SetInt("coins", 11); },
        [&] { store.SetFloat("vol", -0.5f); },
        [&] { store.SetString("name", "y"); },
        [&] { store.SetInt("name", 1); },
        [&] { store.DeleteKey("vol"); },
        [&] { store.MarkDirty(); },
        [&] { store.DeleteAll(); },
    };
    for (const auto& change : changes) {
        const int before = writes;
        change();
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(writes, before + 1);
    }
}

// A forked child dies at a chosen step of its save, then the parent opens the folder as the next
// launch would. The data string is one repeated letter, so any mixture of old and new text shows.
TEST_F(PrefsStoreTest, ACrashMidSaveLeavesAWholeFile) {
    struct Case {
        Step crashAt;
        int coinsAfter;  // 100 is the old file, 200 the new one
    };
    // The rename is the dividing line. The hook runs before its step, so a crash at Rename still
    // leaves the old 100, while at SyncFolder the rename is done and the file holds 200.
    const Case cases[] = {{Step::WriteTemp, 100}, {Step::Rename, 100}, {Step::SyncFolder, 200}};
    for (const Case& c : cases) {
        fs::remove_all(dir);
        {
            PrefsStore store;
            ASSERT_TRUE(store.Open(dir));
            store.SetInt("coins", 100);
            store.SetString("data", std::string(5000, 'a'));
            ASSERT_TRUE(store.Save());
        }
        // The child has its own copy of memory but shares the disk, so the parent can learn of the
        // save only from the files and the exit status.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefsStore store;
            store.Open(dir);
            store.SetInt("coins", 200);
            store.SetString("data", std::string(5000, 'b'));
            store.SetFaultHook([&](Step s) {
                // _exit runs no destructors, so nothing tidies up the temporary file, just as in a
                // real crash. Status 42 marks the crash point; the 1 below means Save returned
                // without reaching it.
                if (s == c.crashAt) ::_exit(42);
                return 0;
            });
            store.Save();
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42)
            << "the child never reached the crash point";

        // With false as the last argument, broken text gives a discarded value instead of an
        // exception, which the next line turns into a test failure.
        const auto onDisk = nlohmann::ordered_json::parse(ReadFile(File()), nullptr, false);
        ASSERT_FALSE(onDisk.is_discarded());
        EXPECT_EQ(onDisk["ints"]["coins"], c.coinsAfter);
        // Only this step has a complete temporary file to look at: at WriteTemp the text is not
        // yet written in full, and by SyncFolder the file has taken the real name.
        if (c.crashAt == Step::Rename) {
            // The new text was written in full before the crash, beside the untouched file.
            EXPECT_NE(ReadFile(Temp()).find(std::string(5000, 'b')), std::string::npos);
        }

        PrefsStore next;
        ASSERT_TRUE(next.Open(dir));
        EXPECT_EQ(next.GetInt("coins"), c.coinsAfter);
        EXPECT_EQ(next.GetString("data"), std::string(5000, c.coinsAfter == 100 ? 'a' : 'b'));
        EXPECT_FALSE(fs::exists(Temp())) << "a leftover temporary file is cleared on open";
        EXPECT_TRUE(lines.empty()) << AllLines();
    }
}

// Makes one save fail, checks the store's promises, then lifts the fault and saves again.
class FailedSaveTest : public PrefsStoreTest {
protected:
    // Saves 100, sets 200, breaks something and expects the save to fail with one Error line, the
    // old bytes intact and no temporary file. After the repair, a plain Save must write the 200.
    // Both callbacks get the store so that they can install or lift a fault hook.
    void ExpectFailedSaveKeepsTheOldFile(const std::function<void(PrefsStore&)>& breakIt,
                                         const std::function<void(PrefsStore&)>& repair) {
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir));
        store.SetInt("coins", 100);
        ASSERT_TRUE(store.Save());
        const std::string before = ReadFile(File());

        store.SetInt("coins", 200);
        breakIt(store);
        // Drops whatever was logged so far, so the counts below belong to the failing save alone.
        lines.clear();
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(Count(LogLevel::Error), 1) << AllLines();
        EXPECT_EQ(lines.size(), 1u) << AllLines();
        EXPECT_EQ(ReadFile(File()), before);
        // symlink_status looks at the name itself without following a link. The check is for a
        // regular file, not for existence, because one test puts a folder there that is not the
        // store's to remove.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(Temp()))) << "the temporary file is removed";
        // Staying dirty is what makes the Save after the repair write at all, since no value is
        // set in between.
        EXPECT_TRUE(store.IsDirty());

        repair(store);
        ASSERT_TRUE(store.Save()) << AllLines();
        PrefsStore back;
        ASSERT_TRUE(back.Open(dir));
        EXPECT_EQ(back.GetInt("coins"), 200);
    }
};

// SyncFolder is not among these steps because by then the rename has replaced the old file, so the
// promise to keep it no longer applies.
TEST_F(FailedSaveTest, SimulatedErrorsAtEachStepBeforeTheRename) {
    const std::pair<Step, int> faults[] = {
        {Step::OpenTemp, EACCES}, {Step::WriteTemp, ENOSPC}, {Step::SyncTemp, EIO}, {Step::Rename, EROFS}};
    for (const auto& [step, err] : faults) {
        SCOPED_TRACE(static_cast<int>(step));
        fs::remove_all(dir);
        ExpectFailedSaveKeepsTheOldFile(
            [step = step, err = err](PrefsStore& s) {
                // Captures by value, because the store keeps the hook after the enclosing lambda
                // has returned.
                s.SetFaultHook([=](Step at) { return at == step ? err : 0; });
            },
            [](PrefsStore& s) { s.SetFaultHook(nullptr); });
    }
}

// A folder cannot be opened for writing, so the save fails at its first step without the hook. It
// stays in place until the repair removes it.
TEST_F(FailedSaveTest, TheTemporaryNameIsTakenByAFolder) {
    // A real open() failure that holds even for root.
    ExpectFailedSaveKeepsTheOldFile([&](PrefsStore&) { fs::create_directory(Temp()); },
                                    [&](PrefsStore&) { fs::remove(Temp()); });
}

TEST_F(FailedSaveTest, TheDiskIsFull) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here to stand for a full disk";
    // The temporary file opens onto /dev/full, so the write itself fails with ENOSPC.
    ExpectFailedSaveKeepsTheOldFile(
        [&](PrefsStore&) {
            // The repair below is empty: the failed save has to remove this link itself, or the
            // next one would open the full device again.
            fs::create_symlink("/dev/full", Temp());
            lines.clear();
        },
        [](PrefsStore&) {});
    // Tests the link itself; exists on the plain path would follow it to its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Temp())));
}

// Root writes into read-only folders through CAP_DAC_OVERRIDE; without it, root meets the folder's
// permissions like anyone else. False when the capability could not be dropped.
bool DropDacOverride() {
    // Other users are taken to be bound by folder permissions already, so there is nothing to
    // drop.
    if (::geteuid() != 0) return true;
    // The 0 is the process id field and stands for the caller itself.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 splits each capability set into two 32-bit words. Capabilities 0 to 31 are in
    // data[0], where CAP_DAC_OVERRIDE, number 1, is the bit 1u << 1.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // The present sets are read first, so that writing them back changes one bit and keeps every
    // other capability.
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    return ::syscall(SYS_capset, &header, data) == 0;
}

TEST_F(FailedSaveTest, TheFolderIsReadOnly) {
    // In a forked child, so that dropping the capability does not outlive the test.
    EXPECT_EXIT(
        {
            if (!DropDacOverride()) {
                std::fprintf(stderr, "cannot drop CAP_DAC_OVERRIDE: %s\n", std::strerror(errno));
                // The exit status is the child's only way to report, as its failed expectations
                // are not seen by the parent: 2 means the capability could not be dropped, 1 that
                // a check failed and 0 that all held.
                std::_Exit(2);
            }
            ExpectFailedSaveKeepsTheOldFile(
                [&](PrefsStore&) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); },
                [&](PrefsStore&) { fs::permissions(dir, fs::perms::owner_all); });
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Once renamed, the new file is visible, but the rename may not outlast a power cut until the
// folder is flushed. Save therefore returns false and stays dirty, and the next Save does the work
// again.
TEST_F(PrefsStoreTest, FailingToFlushTheFolderAfterTheRenameIsReportedAndRetried) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    store.SetInt("coins", 1);
    store.SetFaultHook([](Step s) { return s == Step::SyncFolder ? EIO : 0; });
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Count(LogLevel::Error), 1) << AllLines();
    EXPECT_TRUE(store.IsDirty());
    store.SetFaultHook(nullptr);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
}

// Each text spoils the file as a whole: it is cut short, is no object, has a section that is no
// object, or breaks the grammar. Then nothing is kept, not even an entry read before the fault,
// such as "a":1 ahead of a bad floats section.
TEST_F(PrefsStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsFresh) {
    const std::string texts[] = {
        "",
        R"({"ints":{"coins":1)",
        "not json at all",
        "[1,2,3]",
        R"("a string")",
        R"({"ints":"abc"})",
        R"({"ints":{"a":1},"floats":[1.5]})",
        R"({"strings":null})",
        std::string("\x00\xff\xfe", 3),
        // The grammar is JSON's, no looser.
        R"({"ints":{"a":1,}})",
        R"({"ints":{"a":01}})",
        R"({"ints":{"a":1.}})",
        R"({"ints":{"a":-}})",
        R"({"strings":{"a":"never closed}})",
        R"({"ints":{"a":1}} trailing)",
        R"({"ints":{"a" 1}})",
        R"({"ints":{"a":tru}})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(File(), text);
        // A neighbour in the same folder, to show that setting prefs.json aside touches no other
        // file.
        WriteFile(dir / "analytics.jsonl", "other data\n");
        lines.clear();

        PrefsStore store;
        ASSERT_TRUE(store.Open(dir));
        EXPECT_EQ(Count(LogLevel::Warning), 1) << AllLines();
        EXPECT_EQ(lines.size(), 1u) << AllLines();
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("a"));
        // Here the file is moved away. When only single entries are bad, the original stays and
        // the bad file is a copy of it.
        EXPECT_FALSE(fs::exists(File()));
        const auto bad = BadFiles();
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_EQ(ReadFile(bad[0]), text);
        // The warning has to name the kept file, so that a reader of the log can find it.
        EXPECT_NE(lines[0].second.find(bad[0].filename().string()), std::string::npos) << lines[0].second;

        // A fresh start that loses nothing else.
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(bad[0]), text);
        EXPECT_EQ(ReadFile(dir / "analytics.jsonl"), "other data\n");
    }
}

TEST_F(PrefsStoreTest, EarlierBadFilesAreNeverOverwritten) {
    ASSERT_TRUE(fs::create_directories(dir));
    for (const char* text : {"first bad", "second bad", "third bad"}) {
        // The three rounds can fall within one second, which gives the same time in the name; the
        // -<n> ending then keeps the files apart.
        WriteFile(File(), text);
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir));
    }
    std::vector<std::string> kept;
    for (const auto& p : BadFiles()) kept.push_back(ReadFile(p));
    // Folder order is unspecified, so the contents are sorted before the comparison.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
}

TEST_F(PrefsStoreTest, EntriesOfTheWrongTypeAreSkippedAndTheRestKept) {
    ASSERT_TRUE(fs::create_directories(dir));
    // Seven entries are dropped under a single warning. Among ints, 4.0 is whole and loads as 4,
    // while 2.5 has a fraction and 4294967296 exceeds 32 bits. Among floats, 7 loads as 7.f, but
    // 1e39 is above the float maximum of about 3.4e38. The member version is no section, so it
    // does not become a key.
    const std::string text =
        R"({"ints":{"a":1,"b":"x","c":2.5,"big":4294967296,"d":3,"e":4.0},)"
        R"("floats":{"f":0.5,"g":"no","h":7,"i":1e39},"strings":{"s":"hi","t":5,"u":null},"version":2})";
    WriteFile(File(), text);

    PrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    EXPECT_EQ(Count(LogLevel::Warning), 1) << AllLines();
    EXPECT_EQ(lines.size(), 1u) << AllLines();
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("d"), 3);
    EXPECT_EQ(store.GetInt("e"), 4);
    EXPECT_EQ(store.GetFloat("f"), 0.5f);
    EXPECT_EQ(store.GetFloat("h"), 7.f);
    EXPECT_EQ(store.GetString("s"), "hi");
    for (const char* key : {"b", "c", "big", "g", "i", "t", "u", "version"})
        EXPECT_FALSE(store.HasKey(key)) << key;

    const auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(ReadFile(bad[0]), text);
    EXPECT_EQ(ReadFile(File()), text) << "the original stays in place until the next save";
    // Dropping entries makes the store dirty at once, so the next Save rewrites the file even if
    // no value is set.
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save()) << AllLines();
    PrefsStore back;
    ASSERT_TRUE(back.Open(dir));
    EXPECT_EQ(lines.size(), 1u) << "the rewritten file is clean: " << AllLines();
    EXPECT_EQ(back.GetInt("d"), 3);
    EXPECT_FALSE(back.HasKey("b"));
}

TEST_F(PrefsStoreTest, ABadFileThatCannotBeSetAsideIsNotWrittenOver) {
    ASSERT_TRUE(fs::create_directories(dir));
    WriteFile(File(), "broken");
    PrefsStore store;
    bool asideFails = true;
    // Installed before Open, because Open is what first tries to set the file aside. The flag is
    // captured by reference, so the test can lift the fault later.
    store.SetFaultHook([&](Step s) { return s == Step::SetAside && asideFails ? EIO : 0; });
    ASSERT_TRUE(store.Open(dir));
    EXPECT_EQ(Count(LogLevel::Warning), 1) << AllLines();
    store.SetInt("coins", 1);
    // Save tries again to set the file aside and gives up when that fails, since writing would
    // destroy the only copy of the old text.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Count(LogLevel::Error), 1) << AllLines();
    EXPECT_EQ(ReadFile(File()), "broken");
    EXPECT_TRUE(BadFiles().empty());

    asideFails = false;
    // With the fault lifted, the same Save first puts the broken text aside and then writes the
    // new file.
    ASSERT_TRUE(store.Save());
    const auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(ReadFile(bad[0]), "broken");
    PrefsStore back;
    ASSERT_TRUE(back.Open(dir));
    EXPECT_EQ(back.GetInt("coins"), 1);
}

TEST_F(PrefsStoreTest, OpenMakesTheFolderAndRefusesAFile) {
    PrefsStore store;
    // Values can be set before Open, but they are not carried over: Open replaces them with what
    // the folder's file holds.
    store.SetInt("x", 1);
    EXPECT_FALSE(store.Save()) << "a store that was never opened has nowhere to write";
    EXPECT_EQ(Count(LogLevel::Error), 1);

    const fs::path nested = dir / "a" / "b" / "lanefire";
    ASSERT_TRUE(store.Open(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_FALSE(store.HasKey("x")) << "opening starts from the folder's file";
    store.SetInt("x", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.json"));

    WriteFile(dir / "plain-file", "x");
    // A failed Open also ends the earlier session on the nested folder; the store does not fall
    // back to it. This is the second Error, after the one from the unopened save.
    EXPECT_FALSE(store.Open(dir / "plain-file"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(Count(LogLevel::Error), 2) << AllLines();
}

// Faults that stay inside one entry cost that entry only. This includes bad escapes and bad UTF-8,
// because the closing quote can still be found; a string that never closes spoils the whole file
// instead.
TEST_F(PrefsStoreTest, OneUnreadableEntryDropsOnlyThatEntry) {
    struct Case {
        const char* name;
        // The value is raw JSON text, quotes included, and is pasted into the file as it stands.
        std::string section, value;
        std::string key = "bad";
    };
    const Case cases[] = {
        {"float beyond double", "floats", "1e400"},
        {"negative float beyond double", "floats", "-1e400"},
        {"float beyond float", "floats", "3.5e38"},
        {"int beyond double", "ints", "1e400"},
        {"int beyond 32 bits", "ints", "2147483648"},
        {"int beyond 64 bits", "ints", "99999999999999999999"},
        {"fraction in ints", "ints", "2.5"},
        {"string in ints", "ints", "\"7\""},
        {"object in floats", "floats", "{\"x\":[1,{}]}"},
        {"invalid UTF-8 byte", "strings", "\"caf\xe9\""},
        {"truncated UTF-8", "strings", "\"\xe2\x82\""},
        {"overlong UTF-8", "strings", "\"\xc0\xaf\""},
        {"lone high surrogate", "strings", "\"x\\ud800y\""},
        {"lone low surrogate", "strings", "\"\\udc00\""},
        {"bad escape", "strings", "\"a\\qb\""},
        {"short unicode escape", "strings", "\"\\u12\""},
        {"raw control character", "strings", "\"a\tb\""},
        {"number in strings", "strings", "5"},
        {"invalid UTF-8 in a key", "ints", "3", "k\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Puts the bad entry among good ones. For "int beyond 32 bits" the ints section becomes
        // {"level":7,"bad":2147483648,"coins":40}, one above the largest int. Finding coins and
        // the later sections proves that reading went on after the fault.
        const std::string text = R"({"ints":{"level":7)" +
                                 std::string(c.section == "ints" ? ",\"" + c.key + "\":" + c.value : "") +
                                 R"(,"coins":40},"floats":{"volume":0.5)" +
                                 (c.section == "floats" ? ",\"" + c.key + "\":" + c.value : "") +
                                 R"(},"strings":{"CURRENT_PLAYER_DATA":"{\"MaxHealth\":300.0}")" +
                                 (c.section == "strings" ? ",\"" + c.key + "\":" + c.value : "") + "}}";
        WriteFile(File(), text);
        lines.clear();

        PrefsStore store;
        ASSERT_TRUE(store.Open(dir));
        EXPECT_EQ(store.GetInt("level"), 7);
        EXPECT_EQ(store.GetInt("coins"), 40);
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        EXPECT_EQ(store.GetString("CURRENT_PLAYER_DATA"), R"({"MaxHealth":300.0})");
        EXPECT_FALSE(store.HasKey(c.key));
        ASSERT_EQ(lines.size(), 1u) << AllLines();
        EXPECT_EQ(lines[0].first, LogLevel::Warning);
        EXPECT_NE(lines[0].second.find("dropped 1 unreadable entry"), std::string::npos) << lines[0].second;
        // The warning gives the place as section, dot and quoted key, as in ints."bad"; the
        // opening quote is part of the search.
        EXPECT_NE(lines[0].second.find(c.section + ".\""), std::string::npos) << lines[0].second;
        const auto bad = BadFiles();
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_EQ(ReadFile(bad[0]), text);

        ASSERT_TRUE(store.Save());
        PrefsStore back;
        ASSERT_TRUE(back.Open(dir));
        // Still the one line from the first Open, so reading the rewritten file added no warning.
        EXPECT_EQ(lines.size(), 1u) << "the rewritten file reads cleanly: " << AllLines();
        EXPECT_EQ(back.GetInt("level"), 7);
    }
}

TEST_F(PrefsStoreTest, EscapesAndUnicodeInTheFileAreRead) {
    ASSERT_TRUE(fs::create_directories(dir));
    WriteFile(
        File(),
        "{\"strings\":{\"k\\u00e9y\":\"\\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\\t \\u20ac \\ud83d\\ude00 \xc3\xa9\"},"
        "\"ints\":{\"n\":-0,\"e\":1E2,\"z\":-2147483648},\"floats\":{\"f\":-1.5e-3,\"tiny\":1e-50}}");
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    EXPECT_TRUE(lines.empty()) << AllLines();
    EXPECT_EQ(store.GetString("k\xc3\xa9y"), "\"q\" \\ / \b\f\n\r\t \xe2\x82\xac \xf0\x9f\x98\x80 \xc3\xa9");
    EXPECT_EQ(store.GetInt("n", 5), 0);
    // An exponent is allowed in ints as long as the result is whole.
    EXPECT_EQ(store.GetInt("e"), 100);
    EXPECT_EQ(store.GetInt("z"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("f"), -1.5e-3f);
    // 1e-50 is below the smallest float and becomes 0 instead of being dropped, unlike a value
    // that is too large. The default of 1.f tells the two outcomes apart.
    EXPECT_EQ(store.GetFloat("tiny", 1.f), 0.f);
}

// Nesting {"x":[[[...]]]} to `depth` levels, the outer object counting as one, then a section.
std::string NestedFile(int depth, bool inSection) {
    // The outer object uses one level and a section a second. Depth 4 in a section thus leaves two
    // arrays: {"ints":{"a":1,"deep":[[]],"b":2}}.
    const std::size_t arrays = static_cast<std::size_t>(depth - (inSection ? 2 : 1));
    const std::string open(arrays, '['), close(arrays, ']');
    if (inSection) return R"({"ints":{"a":1,"deep":)" + open + close + R"(,"b":2}})";
    return R"({"x":)" + open + close + R"(,"ints":{"a":1,"b":2}})";
}

TEST_F(PrefsStoreTest, NestingBeyondTheLimitSetsTheFileAsideWithoutRecursion) {
    struct Case {
        int depth;
        bool inSection, readable;
    };
    // Both placements are tried exactly at the limit and one level beyond it, since skipping an
    // unknown member and dropping a section's entry must count levels alike.
    const Case cases[] = {
        {PrefsFileReaderDepth(), false, true},
        {PrefsFileReaderDepth() + 1, false, false},
        {PrefsFileReaderDepth(), true, true},
        {PrefsFileReaderDepth() + 1, true, false},
        // Deep enough to overflow the stack of a recursive reader, followed by another member.
        {200000, false, false},
        {200000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.inSection ? " in a section" : " beside the sections"));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string text = NestedFile(c.depth, c.inSection);
        WriteFile(File(), text);
        lines.clear();

        PrefsStore store;
        ASSERT_TRUE(store.Open(dir));
        // A readable file is silent only when the nesting sits beside the sections, where an
        // unknown member is skipped. Inside ints the arrays are an entry of the wrong type and
        // cost one warning, as does a file that is too deep.
        ASSERT_EQ(lines.size(), c.readable && !c.inSection ? 0u : 1u) << AllLines();
        EXPECT_EQ(store.GetInt("a"), c.readable ? 1 : 0);
        EXPECT_EQ(store.GetInt("b"), c.readable ? 2 : 0);
        if (!c.readable) {
            // The number is spelled out in the expected message, so a change of MaxDepth has to be
            // followed here.
            EXPECT_NE(lines[0].second.find("nests deeper than 512 levels"), std::string::npos)
                << lines[0].second;
            EXPECT_FALSE(fs::exists(File()));
            const auto bad = BadFiles();
            ASSERT_EQ(bad.size(), 1u);
            EXPECT_EQ(ReadFile(bad[0]), text);
        }
    }
}

TEST_F(PrefsStoreTest, AFileOverTheSizeLimitIsSetAsideUnread) {
    ASSERT_TRUE(fs::create_directories(dir));
    // The object below is 16 characters long. Cutting 16 spaces from the padding gives exactly
    // MaxFileBytes, which is still read; cutting 15 gives one byte more, which is set aside.
    // Trailing spaces are valid JSON, so size alone decides.
    const std::string padding(PrefsStore::MaxFileBytes, ' ');
    for (const auto& [text, readable] : {std::pair{R"({"ints":{"a":1}})" + padding.substr(16), true},
                                         std::pair{R"({"ints":{"a":1}})" + padding.substr(15), false}}) {
        SCOPED_TRACE(text.size());
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(File(), text);
        lines.clear();
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir));
        EXPECT_EQ(store.GetInt("a"), readable ? 1 : 0);
        EXPECT_EQ(lines.size(), readable ? 0u : 1u) << AllLines();
        EXPECT_EQ(BadFiles().size(), readable ? 0u : 1u);
        if (!readable) {
            EXPECT_NE(lines[0].second.find("larger than 8 MB"), std::string::npos) << lines[0].second;
        }
    }
}

TEST_F(PrefsStoreTest, ManyKeysLoadInFileOrder) {
    // 200,000 keys took the old reader most of a minute (its objects search their members on every
    // insert); prefs_bench times the load, this checks what it reads.
    constexpr int n = 200000;
    std::string text = R"({"ints":{)";
    // Only the first key goes without a leading comma: "k0":0,"k1":1 and so on.
    for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}}";
    ASSERT_TRUE(fs::create_directories(dir));
    WriteFile(File(), text);
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    EXPECT_TRUE(lines.empty()) << AllLines();
    // The default is -1 because k0 holds 0, which a default of 0 could not tell from a missing
    // key.
    for (int i : {0, 1, n / 2, n - 1}) EXPECT_EQ(store.GetInt("k" + std::to_string(i), -1), i) << i;
    // A file read without trouble leaves the store clean, so Save would write nothing and the
    // order checks below would look at the test's own text.
    store.MarkDirty();
    ASSERT_TRUE(store.Save());
    const std::string saved = ReadFile(File());
    // The quotes are part of the search, or k1 would also match k10.
    EXPECT_LT(saved.find("\"k0\""), saved.find("\"k1\""));
    EXPECT_LT(saved.find("\"k1\""), saved.find("\"k199999\""));
}

TEST_F(PrefsStoreTest, ASaveErrorIsSaidOnceAndOnceMoreWhenSavingWorksAgain) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    bool broken = true;
    // The condition covers both tests: EACCES is returned only while broken is set and the step is
    // OpenTemp.
    store.SetFaultHook([&](Step s) { return broken && s == Step::OpenTemp ? EACCES : 0; });
    for (int i = 1; i <= 60; ++i) {
        store.SetInt("coins", i);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(Count(LogLevel::Error), 1) << AllLines();
    EXPECT_EQ(lines.size(), 1u) << AllLines();

    broken = false;
    EXPECT_TRUE(store.Save());
    // A second good save adds no line, so the total stays at two: the first Error and one Info
    // saying that saving works again.
    store.SetInt("coins", 61);
    EXPECT_TRUE(store.Save());
    ASSERT_EQ(lines.size(), 2u) << AllLines();
    EXPECT_EQ(lines[1].first, LogLevel::Info);
    EXPECT_NE(lines[1].second.find("saved"), std::string::npos) << lines[1].second;

    // A new failure after that is news again.
    broken = true;
    store.SetInt("coins", 62);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Count(LogLevel::Error), 2) << AllLines();
}

// KeepOriginal sets aside the text that Open read and reports the path through its argument. While
// the hook makes that fail, the request stays pending and blocks saving.
TEST_F(PrefsStoreTest, KeepOriginalCopiesTheFileAsOpenReadItOncePerOpen) {
    ASSERT_TRUE(fs::create_directories(dir));
    const std::string text = R"({"ints":{"CURRENT_PLAYER_LEVEL":-5}})";
    WriteFile(File(), text);
    PrefsStore store;
    bool asideFails = true;
    store.SetFaultHook([&](Step s) { return s == Step::SetAside && asideFails ? EIO : 0; });
    ASSERT_TRUE(store.Open(dir));

    std::string where;
    EXPECT_FALSE(store.KeepOriginal(where));
    store.SetInt("CURRENT_PLAYER_LEVEL", 1);
    EXPECT_FALSE(store.Save()) << "nothing is written over an original that could not be kept";
    EXPECT_EQ(ReadFile(File()), text);

    asideFails = false;
    // Save first completes the pending copy and then writes, so the old text is on disk under its
    // new name before prefs.json changes.
    ASSERT_TRUE(store.Save()) << AllLines();
    EXPECT_NE(ReadFile(File()), text);
    ASSERT_EQ(BadFiles().size(), 1u);
    EXPECT_EQ(ReadFile(BadFiles()[0]), text);
    // The original is already kept, so this call makes no second file and returns the path of the
    // first.
    EXPECT_TRUE(store.KeepOriginal(where));
    EXPECT_EQ(fs::path(where), BadFiles()[0]);
    EXPECT_EQ(BadFiles().size(), 1u) << "once per open";

    // Kept from memory even after the file was saved over.
    PrefsStore later;
    ASSERT_TRUE(later.Open(dir));
    const std::string saved = ReadFile(File());
    later.SetInt("x", 1);
    ASSERT_TRUE(later.Save());
    ASSERT_TRUE(later.KeepOriginal(where));
    // By now prefs.json holds x as well; the copy has to match the text from before that save.
    EXPECT_EQ(ReadFile(where), saved);

    PrefsStore firstLaunch;
    ASSERT_TRUE(firstLaunch.Open(dir / "empty"));
    // Having no original is not a pending failure, so the first save afterwards goes through.
    EXPECT_FALSE(firstLaunch.KeepOriginal(where)) << "no file, nothing to keep";
    firstLaunch.SetInt("x", 1);
    EXPECT_TRUE(firstLaunch.Save());
}

TEST(PrefsStoreDataDir, FollowsXdgDataHomeThenHome) {
    // Copies the text, since a pointer from getenv may no longer hold after setenv. nullopt keeps
    // an unset variable apart from an empty one.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    struct Case {
        const char* xdg;  // nullptr: unset
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/lanefire"},
        {nullptr, "/home/player/.local/share/lanefire"},
        {"", "/home/player/.local/share/lanefire"},
        {"relative/dir", "/home/player/.local/share/lanefire"},
    };
    for (const Case& c : cases) {
        ::setenv("HOME", "/home/player", 1);
        if (c.xdg) {
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(PrefsStore::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    // The environment belongs to the whole process, so later tests would see these values. A
    // variable that was unset is unset again, not left empty.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

TEST(PrefsStoreInstance, IsOneStoreForTheWholeGame) {
    // Comparing addresses shows that both calls return the same object and not two equal ones.
    EXPECT_EQ(&PrefsStore::Instance(), &PrefsStore::Instance());
}

}  // namespace

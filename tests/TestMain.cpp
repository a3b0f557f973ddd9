// The main of every test program. ctest passes --lf-expect-environment along with the
// environment declared in tests/CMakeLists.txt; a test that runs without it (no dummy audio
// driver, no offscreen video, no asset folder) fails here instead of quietly opening the real
// sound device or depending on the working folder. Run by hand, the program sets what is missing.
// Every program also gets a temp folder of its own (TMPDIR, which its children inherit too) and
// fails when a test leaves anything in it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "TestEnvironment.h"

namespace {

// Removes `flag` from argv; returns whether it was there.
bool TakeFlag(int& argc, char** argv, const char* flag) {
    bool found = false;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0)
            found = true;
        else
            argv[out++] = argv[i];
    }
    argc = out;
    argv[argc] = nullptr;
    return found;
}

// Points TMPDIR at a new folder for the whole run; at the end, whatever is still in it is a test
// that did not clean up (or a child it started), named in a failure, and the folder goes.
class OwnTempFolder : public testing::Environment {
public:
    void SetUp() override {
        if (const char* old = std::getenv("TMPDIR")) previous = old;
        std::error_code ec;
        std::string name =
            (std::filesystem::temp_directory_path(ec) / ("lf_tests_" + std::to_string(::getpid()) + "_XXXXXX")).string();
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_NE(::mkdtemp(name.data()), nullptr) << "cannot create " << name;
        folder = name;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    void TearDown() override {
        if (folder.empty()) return;
        if (previous)
            ::setenv("TMPDIR", previous->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        std::error_code ec;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        std::string names;
        for (const std::string& n : left) names += " " + n;
        EXPECT_TRUE(left.empty()) << "left in the temp folder by the tests:" << names;
        // A test may have taken write permission away; give it back so everything goes.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder, ec);
    }

private:
    std::string folder;
    std::optional<std::string> previous;
};

}  // namespace

int main(int argc, char** argv) {
    const bool expect = TakeFlag(argc, argv, "--lf-expect-environment");
    int missing = 0;
    for (const char* entry : kTestEnvironment) {
        const std::string text(entry);
        const std::string name = text.substr(0, text.find('='));
        const std::string value = text.substr(text.find('=') + 1);
        const char* have = std::getenv(name.c_str());
        if (!expect) {
            setenv(name.c_str(), value.c_str(), 0);
        } else if (!have || value != have) {
            std::fprintf(stderr, "test environment not applied: %s is %s%s%s, expected %s\n", name.c_str(),
                         have ? "\"" : "unset", have ? have : "", have ? "\"" : "", value.c_str());
            ++missing;
        }
    }
    if (missing) return 1;
    testing::InitGoogleMock(&argc, argv);
    testing::AddGlobalTestEnvironment(new OwnTempFolder);
    return RUN_ALL_TESTS();
}

// The main of every test program. ctest passes --lf-expect-environment along with the
// environment declared in tests/CMakeLists.txt; a test that runs without it (no dummy audio
// driver, no offscreen video, no asset folder) fails here instead of quietly opening the real
// sound device or depending on the working folder. Run by hand, the program sets what is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
    return RUN_ALL_TESTS();
}

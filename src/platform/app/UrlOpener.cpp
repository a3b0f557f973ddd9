/*
 * Checks an address, starts the configured program with it and leaves a detached thread to collect
 * the child, so the caller never waits for it to end.
 */
#include "platform/app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

extern char** environ;

namespace lf {

namespace {

std::string& ProgramRef() {
    static std::string program = UrlOpener::DefaultProgram;
    return program;
}

}  // namespace

void UrlOpener::SetProgram(std::string program) {
    ProgramRef() = std::move(program);
}

const std::string& UrlOpener::Program() {
    return ProgramRef();
}

bool UrlOpener::IsAcceptable(const std::string& url) {
    if (url.size() > 2048) return false;
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    // Unsigned, so bytes from 0x80 up are not taken for negative values and refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Warning("Store page: not a web address, nothing opened");
        return false;
    }
    std::string program = Program();
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Searches PATH for a bare name and returns the error number itself, which is why strerror
    // gets err and not errno.
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::Warning("Store page: could not start " + program + ": " + std::strerror(err));
        return false;
    }
    // The handler returns when the browser has the page; reap it without holding up the game.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace lf

/*
 * Forks a child that runs a program with both output streams sent to files in its working folder,
 * waits for it with a time limit, and hands back the exit code with both texts. Game is Start on
 * the built executable; the file and line helpers set up input folders and pick results apart. The
 * output files have fixed names, so runs that overlap in time need different working folders.
 */
#pragma once
// Running the game executable from a test: its output, exit code, and the files it leaves.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef LF_GAME_BINARY
#error "the build passes the path of the game executable"
#endif

namespace lf::gameprocess {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so a caller that must tell it from an empty one has to
// check for the file itself.
inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A final newline adds no empty line: "a\n" and "a" both give one line, and "" gives none.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Counts lines, not occurrences: a line that holds the fragment twice adds one.
inline int CountLines(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (const std::string& l : Lines(text)) n += l.find(fragment) != std::string::npos;
    return n;
}

struct RunResult {
    int code = -1;  // exit status, or 128 + signal
    std::string out, err;
};

// Runs `program` in `cwd` without LF_ASSETS, so it has to find its data by itself. A run that
// hangs is killed after `limit` and reported as code -1: hangs are faults too.
inline RunResult Start(const std::string& program, const std::vector<std::string>& args, const fs::path& cwd,
                       std::chrono::seconds limit = std::chrono::seconds(300)) {
    // cwd has to be absolute: the child opens these paths after its chdir, where a relative one
    // would resolve a second time.
    const fs::path outFile = cwd / ".run_stdout", errFile = cwd / ".run_stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child leaves through _exit, so it neither runs the test program's exit handlers nor
        // flushes its copied buffers.
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::unsetenv("LF_ASSETS");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    RunResult r;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // With WNOHANG, 0 means still running. After a kill the blocking waitpid collects the child,
    // so no zombie stays behind.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.out = ReadFile(outFile);
            r.err =
                ReadFile(errFile) + "\n(killed: still running after " + std::to_string(limit.count()) + " s)";
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by signal 9 gives 137, which no test takes for a normal refusal (2).
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return r;
}

inline RunResult Game(const std::vector<std::string>& args, const fs::path& cwd) {
    return Start(LF_GAME_BINARY, args, cwd);
}

}  // namespace lf::gameprocess

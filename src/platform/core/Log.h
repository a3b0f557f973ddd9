#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

enum class LogLevel { Info, Warning, Error };

// The engine's error log. Lines go to standard error and to an optional sink,
// so tests can assert the game's own messages.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static void SetSink(Sink sink);
    static Sink GetSink();
    // Quiet mode keeps standard error clean in tests and benchmarks.
    static void SetEchoToStderr(bool echo);
};

// Collects every line written while it lives; restores the previous sink on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    Log::Sink previous;
};

}  // namespace lf

/*
 * Writes log lines to standard error and hands them to one replaceable sink, which a LogCapture
 * can wrap for its lifetime. The sink and the echo flag are function-local statics, built on first
 * use, so logging works even while other statics are being initialised.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace lf {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // A line may come from a loader thread; a sink may log in turn.
    static std::recursive_mutex writing;
    std::lock_guard lock(writing);
    if (Echo()) {
        const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
    if (CurrentSink()) CurrentSink()(level, line);
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
Log::Sink Log::GetSink() { return CurrentSink(); }
void Log::SetEchoToStderr(bool echo) { Echo() = echo; }

LogCapture::LogCapture() : previous(Log::GetSink()) {
    // The sink holds this, so nested captures must end in reverse order for each to restore the
    // right one.
    Log::SetSink([this](LogLevel level, std::string_view line) {
        lines.emplace_back(line);
        if (previous) previous(level, line);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace lf

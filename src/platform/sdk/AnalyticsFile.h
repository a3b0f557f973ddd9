#pragma once
#include <fstream>
#include <string>

namespace lf {

// Appends one line per event to a file and flushes it, so a crash loses nothing already sent.
// A file that cannot be opened or written is reported once in the log; later events are
// dropped quietly and the game goes on. A file whose last line was cut short gets a line break
// before the first new event, so that event stays a whole line.
class AnalyticsFile {
public:
    AnalyticsFile() = default;
    explicit AnalyticsFile(std::string path) : path(std::move(path)) {}

    const std::string& Path() const { return path; }
    bool Append(const std::string& line);
    bool Failed() const { return failed; }
    int LinesWritten() const { return written; }

private:
    bool Open();

    std::string path;
    std::ofstream out;
    bool failed = false;
    int written = 0;
};

}  // namespace lf

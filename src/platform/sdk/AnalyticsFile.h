#pragma once
#include <string>

namespace lf {

// Appends one line per event to a file, each in a single write, so a crash loses nothing already
// sent and never leaves half an event. A file whose last line was cut short (by an older build, or
// a crash mid-write) gets a line break before the first new event, so that event stays a whole line.
// A file that cannot be opened is reported once and later events are dropped quietly. A write that
// fails (a full disk) is taken back to the last whole line and reported once; the next event tries
// again, and the first one that is written says so.
class AnalyticsFile {
public:
    AnalyticsFile() = default;
    explicit AnalyticsFile(std::string path) : path(std::move(path)) {}
    AnalyticsFile(AnalyticsFile&& other) noexcept;
    AnalyticsFile& operator=(AnalyticsFile&& other) noexcept;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;
    ~AnalyticsFile();

    const std::string& Path() const { return path; }
    bool Append(const std::string& line);
    // The file could not be opened, or the last event could not be written.
    bool Failed() const { return openFailed || writeFailing; }
    int LinesWritten() const { return written; }

private:
    bool Open();
    void Close();

    std::string path;
    int fd = -1;
    bool openFailed = false;
    bool writeFailing = false;
    bool needsBreak = false;  // the file ends in a cut line
    int written = 0;
};

}  // namespace lf

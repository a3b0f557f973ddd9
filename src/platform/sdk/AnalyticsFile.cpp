/*
 * Writes event lines to an append-only file that is opened on the first Append and kept open until
 * the object is closed, assigned over or destroyed. Append sends the line and its break in one
 * call and, when only part of it lands, cuts the file back to its former size. The needsBreak flag
 * carries the state of the file's end from Open to the next successful write.
 */
#include "platform/sdk/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace lf {

AnalyticsFile::AnalyticsFile(AnalyticsFile&& other) noexcept
    : path(std::move(other.path)),
      fd(std::exchange(other.fd, -1)),
      openFailed(other.openFailed),
      writeFailing(other.writeFailing),
      needsBreak(other.needsBreak),
      written(other.written) {}

AnalyticsFile& AnalyticsFile::operator=(AnalyticsFile&& other) noexcept {
    if (this != &other) {
        Close();
        path = std::move(other.path);
        fd = std::exchange(other.fd, -1);
        openFailed = other.openFailed;
        writeFailing = other.writeFailing;
        needsBreak = other.needsBreak;
        written = other.written;
    }
    return *this;
}

AnalyticsFile::~AnalyticsFile() {
    Close();
}

void AnalyticsFile::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool AnalyticsFile::Open() {
    if (fd >= 0) return true;
    // A failed open is remembered, so later events neither retry nor log again.
    if (openFailed) return false;
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        openFailed = true;
        Log::Error("Analytics: cannot open " + path + " (" + std::strerror(errno) + "); events are not saved");
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        // The main descriptor is write-only, so reading the last byte takes a second one. If that
        // read fails, the file is taken to end in a whole line.
        const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (in >= 0) {
            if (::pread(in, &last, 1, st.st_size - 1) != 1) last = '\n';
            ::close(in);
        }
        needsBreak = last != '\n';
    }
    return true;
}

bool AnalyticsFile::Append(const std::string& line) {
    if (path.empty() || !Open()) return false;
    struct stat st {};
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    char breakChar = '\n';
    iovec parts[3];
    int count = 0;
    if (needsBreak) parts[count++] = {&breakChar, 1};
    parts[count++] = {const_cast<char*>(line.data()), line.size()};
    parts[count++] = {&breakChar, 1};
    // The break before a cut line counts too: a 2-byte line after one makes 1 + 2 + 1 = 4 bytes,
    // and anything less is a failure.
    const std::size_t total = line.size() + 1 + (needsBreak ? 1 : 0);

    ssize_t n = -1;
    do {
        n = ::writev(fd, parts, count);
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(total)) {
        needsBreak = false;
        ++written;
        if (writeFailing) Log::Info("Analytics: writing " + path + " again");
        writeFailing = false;
        return true;
    }
    // A short write sets no errno, so it is reported as a full disk.
    const int err = n < 0 ? errno : ENOSPC;
    // Part of a line would read as a damaged event: only whole lines stay.
    if (n > 0 && before >= 0 && ::ftruncate(fd, before) != 0) needsBreak = true;
    if (!writeFailing)
        Log::Error("Analytics: cannot write " + path + " (" + std::strerror(err) +
                   "); events are not saved until it can be written again");
    writeFailing = true;
    return false;
}

}  // namespace lf

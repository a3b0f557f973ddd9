#include "platform/sdk/AnalyticsFile.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace lf {

bool AnalyticsFile::Open() {
    if (out.is_open()) return true;
    if (failed) return false;
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // A line cut short (a crash mid-write) is left as it is; the next event starts a line of its own
    // rather than finishing it.
    bool partialLine = false;
    if (std::ifstream last(path, std::ios::binary | std::ios::ate); last && last.tellg() > 0) {
        last.seekg(-1, std::ios::end);
        char c = '\n';
        partialLine = last.get(c) && c != '\n';
    }
    out.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (partialLine) out << '\n';
    if (!out) {
        failed = true;
        Log::Error("Analytics: cannot open " + path + "; events are not saved");
        return false;
    }
    return true;
}

bool AnalyticsFile::Append(const std::string& line) {
    if (path.empty() || !Open()) return false;
    out << line << '\n';
    out.flush();
    if (!out) {
        failed = true;
        out.close();
        Log::Error("Analytics: cannot write " + path + "; events are not saved");
        return false;
    }
    ++written;
    return true;
}

}  // namespace lf

/*
 * Passes every configuration, from a file or from text, through Check, which parses it and writes
 * it out again. FromFile and FromText hand on that rewritten text or fall back to "{}" with a log
 * line, while Problem keeps only the verdict.
 */
#include "platform/sdk/RemoteConfigLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/FileAside.h"
#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"

namespace lf {

std::string RemoteConfigLoader::FromFile(const std::string& path, bool required) {
    // Given to is_directory so that a failing query sets the code instead of throwing.
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // A folder opens as a stream but reads nothing.
    if (!in || std::filesystem::is_directory(path, ec)) {
        if (required) Log::Error("Remote config: cannot read " + path + "; using defaults");
        return "{}";
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string out;
    std::string problem = Check(ss.str(), out);
    // An empty problem is the success signal throughout; `out` is filled only then.
    if (problem.empty()) return out;
    if (!required) {
        std::string aside;
        // `aside` serves both outcomes: the new place after a successful move, else the detail put
        // in brackets in the log line.
        problem += FileAside::Move(path, aside) ? "; moved it to " + aside
                                                : "; could not move it aside (" + aside + ")";
    }
    Log::Error("Remote config: " + path + " " + problem + "; using defaults");
    return "{}";
}

std::string RemoteConfigLoader::FromText(const std::string& text, const std::string& source) {
    std::string out;
    const std::string problem = Check(text, out);
    if (problem.empty()) return out;
    Log::Error("Remote config: " + source + " " + problem + "; using defaults");
    return "{}";
}

std::string RemoteConfigLoader::Problem(const std::string& text) {
    std::string out;
    return Check(text, out);
}

std::string RemoteConfigLoader::Check(const std::string& text, std::string& out) {
    JsonDocument doc;
    std::string problem;
    if (!doc.Parse(text, &problem)) return problem;
    // Arrays and bare values such as [1] or 5 stop here, before `out` is written.
    if (!doc.Root().IsObject()) return "is not a JSON object";
    // Member order stays the publisher's.
    out = doc.Dump();
    return {};
}

}  // namespace lf

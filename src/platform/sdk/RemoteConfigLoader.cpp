#include "platform/sdk/RemoteConfigLoader.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace lf {

std::string RemoteConfigLoader::FromFile(const std::string& path, bool required) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required) Log::Error("Remote config: cannot read " + path + "; using defaults");
        return "{}";
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str(), path);
}

std::string RemoteConfigLoader::FromText(const std::string& text, const std::string& source) {
    // ordered_json keeps the publisher's member order in the text handed on.
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Remote config: " + source + " is not valid JSON; using defaults");
        return "{}";
    }
    if (!j.is_object()) {
        Log::Error("Remote config: " + source + " is not a JSON object; using defaults");
        return "{}";
    }
    return j.dump();
}

}  // namespace lf

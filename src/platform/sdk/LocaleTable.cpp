/*
 * Fills the key-to-text map from JSON and answers lookups from it. LoadFile reads the whole file
 * and leaves the parsing to LoadText; either way the earlier table is dropped first, so texts of
 * two loads never mix.
 */
#include "platform/sdk/LocaleTable.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace lf {

bool LocaleTable::LoadFile(const std::string& path) {
    // Needed here as well: the early return below never reaches the clear in LoadText.
    messages.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Locale: cannot read " + path + "; texts stay in English");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path);
}

bool LocaleTable::LoadText(const std::string& text, const std::string& source) {
    messages.clear();
    // With false as the third argument a syntax error gives a discarded value instead of an
    // exception.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Locale: " + source + " is not a JSON object of texts; texts stay in English");
        return false;
    }
    int skipped = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_string())
            messages[it.key()] = it.value().get<std::string>();
        else
            ++skipped;
    }
    // Such entries do not fail the load: {"a":"x","b":3} stores "a", counts one skipped and
    // returns true.
    if (skipped > 0)
        Log::Warning("Locale: " + source + ": " + std::to_string(skipped) + " entries are not texts");
    return true;
}

bool LocaleTable::TryGet(std::string_view key, std::string& out) const {
    auto it = messages.find(key);
    if (it == messages.end()) return false;
    // Written only on a hit, so a caller may preset its fallback.
    out = it->second;
    return true;
}

}  // namespace lf

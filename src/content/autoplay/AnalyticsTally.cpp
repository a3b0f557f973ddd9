/*
 * Answers how often an event was sent, either by asking the scripted service or by counting lines
 * in the local service's log. Counting is incremental: a query first reads the lines added since
 * the previous one into a map keyed by event name, then looks the name up. The read offset and the
 * map describe the same stretch of the file, so they have to be reset together.
 */
#include "content/autoplay/AnalyticsTally.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/sdk/LocalSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"

namespace lf {

int AnalyticsTally::Count(std::string_view event) {
    PublisherSdk& sdk = PublisherSdk::Get();
    if (const auto* scripted = dynamic_cast<const ScriptedSdk*>(&sdk)) return scripted->CountEvents(event);
    const auto* local = dynamic_cast<const LocalSdk*>(&sdk);
    if (!local || local->AnalyticsPath().empty()) return -1;
    if (local->AnalyticsPath() != path) {
        path = local->AnalyticsPath();
        offset = 0;
        counts.clear();
    }
    ReadOn();
    const auto it = counts.find(event);
    return it == counts.end() ? 0 : it->second;
}

int AnalyticsTally::Interstitials() {
    if (const auto* scripted = dynamic_cast<const ScriptedSdk*>(&PublisherSdk::Get()))
        return static_cast<int>(scripted->ShownInterstitials().size());
    return Count(InterstitialKey);
}

void AnalyticsTally::ReadOn() {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return;
    if (static_cast<std::int64_t>(size) < offset) {  // started over: count it all again
        offset = 0;
        counts.clear();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.seekg(offset)) return;
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no newline yet: the writer may still be on it
        // The + 1 is the newline getline took off: a line of 10 characters moves the offset on by
        // 11. It moves before the parse, so a malformed line is skipped once and not met again.
        offset += static_cast<std::int64_t>(line.size()) + 1;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) {
            const auto name = j.find("event");
            if (name != j.end() && name->is_string()) {
                ++counts[name->get<std::string>()];
                const auto kind = j.find("kind");
                if (*name == "ad_shown" && kind != j.end() && *kind == "interstitial") ++counts[InterstitialKey];
            }
        }
    }
}

}  // namespace lf

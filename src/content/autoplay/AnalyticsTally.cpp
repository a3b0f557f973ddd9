#include "content/autoplay/AnalyticsTally.h"

#include <fstream>
#include <string>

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
    std::ifstream in(local->AnalyticsPath());
    if (!in) return 0;
    int n = 0;
    std::string line;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", std::string()) == event) ++n;
    }
    return n;
}

}  // namespace lf

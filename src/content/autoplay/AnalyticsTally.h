#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace lf {

// How many analytics events of a name the publisher service has sent so far: the scripted
// service's record, or the lines of the stand-in's analytics.jsonl. The file is read on from
// where the last count stopped, so a long run does not parse its whole history at every level.
class AnalyticsTally {
public:
    // -1 when the service keeps no record.
    int Count(std::string_view event);
    // Interstitial ads shown so far; -1 as above.
    int Interstitials();

private:
    // Counted beside the event names; no event is called this.
    static constexpr const char* InterstitialKey = "ad_shown interstitial";
    void ReadOn();

    std::string path;
    std::int64_t offset = 0;  // just past the last whole line counted
    std::map<std::string, int, std::less<>> counts;
};

}  // namespace lf

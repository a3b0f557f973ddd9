#pragma once
#include <string_view>

namespace lf {

// How many analytics events of a name the publisher service has sent so far: the scripted
// service's record, or the lines of the stand-in's analytics.jsonl. -1 when neither is there.
class AnalyticsTally {
public:
    static int Count(std::string_view event);
};

}  // namespace lf

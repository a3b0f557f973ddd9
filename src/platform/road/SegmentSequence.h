#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Template.h"
#include "platform/road/RoadSegment.h"

namespace lf {

// An ordered run of segment templates. A looping sequence starts over after its last
// segment; a one-shot sequence then hands over to `Next` (a sequence name of the same level),
// or, when Next is empty, back to the sequence that was playing before the jump to it.
struct SegmentSequence {
    SegmentSequence() = default;
    SegmentSequence(std::string name, std::vector<Template<RoadSegment>> segments, bool loop = true,
                    std::string next = {})
        : name(std::move(name)), segments(std::move(segments)), loop(loop), Next(std::move(next)) {}

    std::string name;
    std::vector<Template<RoadSegment>> segments;
    bool loop = true;
    std::string Next;
};

}  // namespace lf

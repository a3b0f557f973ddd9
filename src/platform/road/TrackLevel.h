#pragma once
#include <string>
#include <vector>

#include "platform/road/SegmentSequence.h"

namespace lf {

// One generator level: its named sequences. Generation starts with sequence 0.
// The game's names: "Level", "Finish", "EnemyBase", "DecorShop".
struct TrackLevel {
    std::string name;
    std::vector<SegmentSequence> sequences;
};

}  // namespace lf

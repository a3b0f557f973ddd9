#pragma once
#include <vector>

#include "platform/core/Template.h"

namespace lf {

class TrackGenerator;
class RoadSegment;
struct LocationConfig;

// The road of every location as track generator levels, with the sequences the level flow
// jumps between: "Level", "Finish" (carries the finish line), "EnemyBase" and "DecorShop".
class RoadContent {
public:
    static constexpr float SegmentLength = 50.f;
    // Where the finish line stands on its segment.
    static constexpr float FinishAt = 20.f;

    static Template<TrackGenerator> Generator(const std::vector<LocationConfig>& locations);
    // One plain segment of a location's look; the seed varies its props.
    static Template<RoadSegment> Segment(int locationType, int seed);
    static Template<RoadSegment> FinishSegment(int locationType);
    // Plain road for now; the base encounter counts as cleared when the player car passes it.
    static Template<RoadSegment> BaseSegment(int locationType);
};

}  // namespace lf

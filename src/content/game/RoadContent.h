#pragma once
#include <memory>
#include <vector>

#include "platform/core/Template.h"

namespace lf {

class Material;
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

    // ground: the location presets' ground material, worn by every segment so the current
    // location's ground colours apply (null: each location's own palette colour).
    static Template<TrackGenerator> Generator(const std::vector<LocationConfig>& locations,
                                              std::shared_ptr<Material> ground = nullptr);
    // One plain segment of a location's look; the seed varies its props.
    static Template<RoadSegment> Segment(int locationType, int seed,
                                         std::shared_ptr<Material> ground = nullptr);
    static Template<RoadSegment> FinishSegment(int locationType, std::shared_ptr<Material> ground = nullptr);
    // Where a base's front stands across the road: it holds the far lanes, the half the battle
    // camera frames, and the player's car passes on the near ones.
    static constexpr float BaseFrontX = -1.f;

    // The road past an enemy base: the placer on the far side builds one when the segment is
    // placed.
    static Template<RoadSegment> BaseSegment(int locationType, std::shared_ptr<Material> ground = nullptr);
};

}  // namespace lf

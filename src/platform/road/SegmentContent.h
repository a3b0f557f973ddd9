#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

class RoadSegment;

// Base of anything a segment carries that must know when the segment is on the road
// (finish line, base placer, shop placer). The generator calls OnSegmentSpawned once, after
// the segment is placed and active, for every content of its subtree (inactive ones too).
class SegmentContent : public BaseBehaviour {
public:
    RoadSegment* Segment() const { return segment; }

protected:
    virtual void OnSegmentSpawned() {}

private:
    friend class TrackGenerator;
    RoadSegment* segment = nullptr;
};

}  // namespace lf

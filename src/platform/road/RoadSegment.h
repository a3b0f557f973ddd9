#pragma once
#include <vector>

#include "platform/core/BaseBehaviour.h"

namespace lf {

class TrackGenerator;
class SegmentContent;

// One piece of road, built from a template by the track generator. Its object sits at the
// road frame of StartDistance(); children lay out along local +z from 0 to Length.
class RoadSegment : public BaseBehaviour {
public:
    float Length = 50.f;  // along the road, set by the template

    float StartDistance() const { return startDistance; }
    float EndDistance() const { return startDistance + Length; }
    bool Contains(float distance) const { return distance >= startDistance && distance < EndDistance(); }
    // True once the generator placed it and told its contents; false again when it is removed.
    bool IsReady() const { return ready; }
    int SequenceIndex() const { return sequenceIndex; }
    int IndexInSequence() const { return indexInSequence; }
    // Order of spawning since the generation started: 0, 1, 2 ...
    int SpawnIndex() const { return spawnIndex; }
    TrackGenerator* Generator() const { return generator; }

private:
    friend class TrackGenerator;

    TrackGenerator* generator = nullptr;
    float startDistance = 0.f;
    int levelIndex = -1;  // with the two below: which template built it
    int sequenceIndex = -1;
    int indexInSequence = -1;
    int spawnIndex = -1;
    bool ready = false;
};

}  // namespace lf

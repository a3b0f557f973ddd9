#pragma once
#include <string_view>
#include <vector>

#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/road/RoadPath.h"
#include "platform/road/RoadSegment.h"
#include "platform/road/TrackLevel.h"

namespace lf {

class SegmentContent;

// Builds the road from the segment sequences of one level, a few segments ahead of a follow
// target, and removes the ones left behind. Segments are children of the generator's object;
// the road starts at the generator's world pose (captured when it is enabled and when
// generation starts).
//
// Segments left behind are not destroyed: they go inactive (at the next frame's update, where
// a destroyed one would have gone at the end of this frame) and wait for their template to come
// round again, so driving builds nothing once every template has been on the road. Only the
// current level's segments are kept: starting another level destroys the rest.
//
// Counting: the segment under the target, plus SegmentsAhead after it, plus at most
// SegmentsBehind before it. Without a follow target the target is the leading started lane
// runner on this road, and without one of those the start distance.
// Segments are built in Update, and at once by StartFromLevel so the road is there before any
// car is placed on it.
class TrackGenerator : public BaseBehaviour {
public:
    // Set by the template before the generator is activated.
    std::vector<TrackLevel> Levels;
    int SegmentsAhead = 2;   // the game uses 1 in battle, 2 otherwise
    int SegmentsBehind = 1;  // kept so cars behind the target still drive on road
    // When set, StartFromLevel first builds, off the road, as many of each template of the level
    // as the road can hold at once (one of a one-shot sequence), so driving builds nothing.
    bool PrewarmPool = false;

    // The generator lane runners use when none is given: the last one enabled.
    static TrackGenerator* Current() { return current; }

    void SetFollowTarget(Transform* target);
    Transform* FollowTarget() const;

    // Forgets the previous road and builds the first segments of level `levelIndex`,
    // starting at sequence 0. An index outside Levels is logged and leaves the generator idle.
    void StartFromLevel(int levelIndex, float startDistance = 0.f);
    // Takes every segment off the road (they go inactive with the next update, kept for reuse)
    // and stops generating: afterwards IsReady() and SegmentCount() are both false / 0 at once.
    void Clear();

    // Generating, with the segments around the target built.
    bool IsReady() const { return ready; }
    size_t SegmentCount() const { return segments.size(); }
    // Off the road, inactive or about to be, waiting to be used again.
    size_t PooledCount() const { return pool.size() + retiring.size(); }
    // Segments in road order (nearest first).
    RoadSegment* Segment(size_t index) const { return segments[index].Get(); }
    // The segment under `distance`, or null.
    RoadSegment* SegmentAt(float distance) const;

    int CurrentLevelIndex() const { return levelIndex; }
    const TrackLevel* CurrentLevel() const;
    // The sequence the next segment is taken from (-1 when idle).
    int CurrentSequenceIndex() const { return sequenceIndex; }
    // Index of the first sequence of the current level with that name, or -1.
    int FindSequence(std::string_view name) const;
    // Jump: the next spawned segment is the first of that sequence; segments already built
    // stay. False (and nothing changes) for an unknown index or name.
    bool ChangeSequence(int index);
    bool ChangeSequence(std::string_view name);

    const RoadPath& Path() const { return path; }
    float BuiltDistance() const { return nextStart; }  // end of the last built segment
    float TargetDistance() const;

    // After the segment is placed, active and its contents told.
    Event<RoadSegment*> OnSegmentSpawned;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CapturePath();
    void Refresh();
    bool SpawnNext();
    void RemoveSegment(size_t index);
    void RetireRemoved();
    void ReleaseOtherLevels();
    RoadSegment* TakePooled(int level, int sequence, int indexInSequence);
    // Segments of that template on the road, retiring or kept.
    int CountBuilt(int level, int sequence, int indexInSequence) const;
    void Prewarm();
    RoadSegment* Build(const Template<RoadSegment>& link);
    void PruneDead();
    void AdvanceSequence();
    const SegmentSequence* Sequence(int index) const;

    static inline TrackGenerator* current = nullptr;

    std::vector<Ref<RoadSegment>> segments;
    std::vector<Ref<RoadSegment>> retiring;  // off the road, still active until the next update
    std::vector<Ref<RoadSegment>> pool;      // inactive, ready to be placed again
    std::vector<SegmentContent*> contentScratch;
    Ref<GameObject> target;
    RoadPath path;
    int levelIndex = -1;
    int sequenceIndex = -1;
    int nextInSequence = 0;
    int returnSequence = -1;  // where a one-shot sequence without Next hands over
    int spawnCounter = 0;
    float startDistance = 0.f;
    float nextStart = 0.f;
    bool running = false;
    bool ready = false;
};

}  // namespace lf

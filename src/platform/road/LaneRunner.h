#pragma once
#include <vector>

#include "platform/core/BaseBehaviour.h"
#include "platform/core/Object.h"
#include "platform/road/RoadPath.h"

namespace lf {

class TrackGenerator;

// Moves its object along the road: Distance() grows by FollowSpeed x scaled frame time while
// Follow is on, and the object sits at the road frame of Distance() + Z, moved X to the right
// and Y up. The pose is written in LateUpdate, after Update and the tweens have set speed and
// offsets for the frame, so a speed set in Update counts in the same frame. Once started the
// pose is kept every frame even while halted (offsets may still change).
class LaneRunner : public BaseBehaviour {
public:
    float FollowSpeed = 0.f;  // road units per second (scaled time)
    float X = 0.f;            // sideways offset from the centre line, + is right
    float Y = 0.f;            // vertical offset, + is up
    float Z = 0.f;            // extra depth along the road
    bool Follow = false;      // moving or halted
    bool ApplyRotation = true;

    // Places the object at `distance` at once and starts following.
    void StartRun(float distance = 0.f);
    bool IsStarted() const { return started; }
    float Distance() const { return distance; }
    void SetDistance(float d);

    // The road to run on; null means TrackGenerator::Current(), or a straight road from the
    // world origin when there is none.
    void SetRoad(TrackGenerator* generator);
    // The generator this runner drives on (see SetRoad), or null for the world road.
    TrackGenerator* Road() const;
    const RoadPath& Path() const;

    // Every enabled runner, in no particular order (the generator's default target is the
    // leading one).
    static const std::vector<LaneRunner*>& Enabled() { return enabledRunners; }

    // Writes the pose now (after changing offsets outside the frame, e.g. when spawning).
    void ApplyPose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static inline std::vector<LaneRunner*> enabledRunners;

    Ref<TrackGenerator> road;
    float distance = 0.f;
    bool started = false;
};

}  // namespace lf

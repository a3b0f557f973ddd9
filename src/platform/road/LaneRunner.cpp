/*
 * Turns a travelled distance and three offsets into an object's pose on the road. Nothing is posed
 * by the frame update until StartRun; from then on LateUpdate adds the frame's travel and calls
 * ApplyPose, which looks the road up afresh, so a changed road counts from the next pose.
 */
#include "platform/road/LaneRunner.h"

#include <vector>

#include "platform/core/Time.h"
#include "platform/road/TrackGenerator.h"

namespace lf {

namespace {
const RoadPath kWorldRoad{};
}

void LaneRunner::StartRun(float d) {
    distance = d;
    started = true;
    Follow = true;
    ApplyPose();
}

void LaneRunner::SetDistance(float d) {
    distance = d;
    // Before the start only the number is stored, and StartRun then replaces it.
    if (started) ApplyPose();
}

void LaneRunner::SetRoad(TrackGenerator* generator) {
    road = generator;
}

TrackGenerator* LaneRunner::Road() const {
    if (TrackGenerator* g = road.Get()) return g;
    return TrackGenerator::Current();
}

const RoadPath& LaneRunner::Path() const {
    if (TrackGenerator* g = Road()) return g->Path();
    return kWorldRoad;
}

void LaneRunner::OnEnable() {
    enabledRunners.push_back(this);
}

void LaneRunner::OnDisable() {
    std::erase(enabledRunners, this);
}

void LaneRunner::ApplyPose() {
    const RoadPath& p = Path();
    Transform& t = CachedTransform();
    // Z shifts only the sampled point: distance 10 with Z 5 poses at 15, while distance stays 10.
    const glm::vec3 position = p.LanePoint(distance + Z, X, Y);
    if (ApplyRotation)
        t.SetPositionAndRotation(position, p.Evaluate(distance + Z).Rotation);
    else
        t.SetPosition(position);
}

void LaneRunner::LateUpdate() {
    if (!started) return;
    if (Follow) distance += FollowSpeed * Time::DeltaTime();
    ApplyPose();
}

}  // namespace lf

/*
 * Models a straight, endless road as an origin and three fixed axes, so points come from a simple
 * sum.
 */
#include "platform/road/RoadPath.h"

namespace lf {

// The axes use the normalised member, not the parameter of the same name, which keeps them at unit
// length.
RoadPath::RoadPath(glm::vec3 origin, glm::quat rotation)
    : origin(origin),
      rotation(glm::normalize(rotation)),
      forward(this->rotation * glm::vec3(0.f, 0.f, 1.f)),
      right(this->rotation * glm::vec3(1.f, 0.f, 0.f)),
      up(this->rotation * glm::vec3(0.f, 1.f, 0.f)) {}

RoadFrame RoadPath::Evaluate(float distance) const {
    RoadFrame f;
    f.Position = origin + forward * distance;
    f.Rotation = rotation;
    f.Forward = forward;
    f.Right = right;
    f.Up = up;
    return f;
}

glm::vec3 RoadPath::LanePoint(float distance, float x, float y) const {
    return origin + forward * distance + right * x + up * y;
}

// Undoes LanePoint: distance 12 with any x and y gives 12 again, and points behind the origin give
// negatives.
float RoadPath::Project(glm::vec3 position) const {
    return glm::dot(position - origin, forward);
}

}  // namespace lf

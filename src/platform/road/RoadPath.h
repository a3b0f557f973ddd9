#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lf {

// Pose of the road's centre line at one distance: +z of Rotation is Forward.
struct RoadFrame {
    glm::vec3 Position{0.f};
    glm::quat Rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 Forward{0.f, 0.f, 1.f};
    glm::vec3 Right{1.f, 0.f, 0.f};
    glm::vec3 Up{0.f, 1.f, 0.f};
};

// The road's centre line as a function of the distance along it. The road is straight: lane
// offsets stay exact (a point x to the side is exactly x from the centre, at right angles).
class RoadPath {
public:
    RoadPath() = default;
    RoadPath(glm::vec3 origin, glm::quat rotation);

    glm::vec3 Origin() const { return origin; }
    glm::quat Rotation() const { return rotation; }

    RoadFrame Evaluate(float distance) const;
    // The centre-line point at `distance`, moved x to the right and y up.
    glm::vec3 LanePoint(float distance, float x, float y) const;
    // Distance along the road of the point nearest to `position`.
    float Project(glm::vec3 position) const;

private:
    glm::vec3 origin{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};
    glm::vec3 right{1.f, 0.f, 0.f};
    glm::vec3 up{0.f, 1.f, 0.f};
};

}  // namespace lf

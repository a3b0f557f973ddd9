#pragma once
#include <glm/glm.hpp>

namespace lf {

// Where a ray first enters a shape.
struct RayShapeHit {
    float Distance = 0.f;
    glm::vec3 Normal{0.f};  // outward, unit length
};

// Exact ray tests against the shapes colliders build, in the shape's own frame (centred on the
// origin). The ray starts at `origin` along the unit vector `dir`; it hits where it first enters
// the shape at a distance below `maxDistance`. A ray that starts inside a shape doesn't hit it.
class RayShapes {
public:
    // A box of half extents `half` whose edges and corners are rounded with radius `rounding`
    // (a collision margin kept inside the box rounds it so).
    static bool RoundedBox(glm::vec3 origin, glm::vec3 dir, glm::vec3 half, float rounding, float maxDistance,
                           RayShapeHit& hit);
    static bool Sphere(glm::vec3 origin, glm::vec3 dir, float radius, float maxDistance, RayShapeHit& hit);
    // The points within `radius` of the segment from -halfSegment to +halfSegment along `axis`.
    static bool Capsule(glm::vec3 origin, glm::vec3 dir, int axis, float halfSegment, float radius,
                        float maxDistance, RayShapeHit& hit);
};

}  // namespace lf

/*
 * Converts between Euler degrees and quaternions, builds look rotations and steps a point towards
 * a target.
 */
#include "platform/core/MathUtil.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

namespace lf {

glm::quat QuatFromEuler(glm::vec3 d) {
    const glm::vec3 r = d * Mathf::Deg2Rad;
    // The rightmost factor acts on a vector first; EulerFromQuat must extract in the matching YXZ
    // order.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(glm::quat q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.f);
        if (deg < 0.f) deg += 360.f;
        // Snaps rounding noise to zero: -30 becomes 330, but -0.00001 gives 0 instead of almost a
        // full turn.
        if (deg >= 360.f - 1e-4f) deg = 0.f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any perpendicular right.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when forward itself lies along z, where the first substitute also gives a zero
        // cross product.
        if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

glm::vec3 MoveTowards(glm::vec3 cur, glm::vec3 target, float maxDistance) {
    glm::vec3 d = target - cur;
    float len = glm::length(d);
    // With 2 left and a step of 3 this returns target exactly, so the result never overshoots.
    if (len <= maxDistance || len < 1e-9f) return target;
    return cur + d / len * maxDistance;
}

}  // namespace lf

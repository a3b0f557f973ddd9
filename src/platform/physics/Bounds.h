#pragma once
#include <glm/glm.hpp>

namespace lf {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 Center{0.f};
    glm::vec3 Extents{0.f};  // half the size

    Bounds() = default;
    Bounds(glm::vec3 center, glm::vec3 size) : Center(center), Extents(size * 0.5f) {}
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    glm::vec3 Min() const { return Center - Extents; }
    glm::vec3 Max() const { return Center + Extents; }
    glm::vec3 Size() const { return Extents * 2.f; }

    // Touching boxes intersect: on every axis neither minimum lies above the other's maximum.
    bool Intersects(const Bounds& other) const;
    bool Contains(glm::vec3 point) const;
    glm::vec3 ClosestPoint(glm::vec3 point) const;
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);
};

}  // namespace lf

#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace lf {

// Axis-aligned box of a mesh, kept as min and max corners (physics has its own Bounds).
struct MeshBounds {
    glm::vec3 Min{0.f};
    glm::vec3 Max{0.f};

    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Size() const { return Max - Min; }
    glm::vec3 Extents() const { return (Max - Min) * 0.5f; }
    bool Contains(glm::vec3 p) const {
        return p.x >= Min.x && p.y >= Min.y && p.z >= Min.z && p.x <= Max.x && p.y <= Max.y && p.z <= Max.z;
    }
    void Encapsulate(glm::vec3 p) {
        Min = glm::min(Min, p);
        Max = glm::max(Max, p);
    }
    void Encapsulate(const MeshBounds& b) {
        Min = glm::min(Min, b.Min);
        Max = glm::max(Max, b.Max);
    }
    // The box around this one after an affine transform.
    MeshBounds Transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.f));
        glm::vec3 e = Extents();
        glm::vec3 r{0.f};
        for (int i = 0; i < 3; ++i)
            r[i] = std::abs(m[0][i]) * e.x + std::abs(m[1][i]) * e.y + std::abs(m[2][i]) * e.z;
        return {c - r, c + r};
    }
};

}  // namespace lf

#pragma once
#include <glm/glm.hpp>

namespace lf {

// A half-line; Direction is unit length when it comes from a camera.
struct Ray {
    glm::vec3 Origin{0.f};
    glm::vec3 Direction{0.f, 0.f, 1.f};

    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace lf

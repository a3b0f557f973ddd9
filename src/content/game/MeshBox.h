#pragma once
#include <glm/vec3.hpp>

namespace lf {

class GameObject;

// The box around every mesh under an object, in the object's own space. Kept apart from the
// physics code: the render and physics layers each have a type of their own called Bounds.
class MeshBox {
public:
    static bool Local(GameObject* go, glm::vec3& center, glm::vec3& size);
};

}  // namespace lf

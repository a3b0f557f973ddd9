#pragma once
#include <glm/vec3.hpp>

namespace lf {

class BoxCollider;
class GameObject;

// Box colliders for content objects (physics only; see MeshBox for the mesh side).
class ColliderKit {
public:
    static BoxCollider* Box(GameObject* go, glm::vec3 center, glm::vec3 size, bool trigger = false);
    // Fitted to the meshes under the object; a small box when it has none.
    static BoxCollider* FitToMeshes(GameObject* go, float shrink = 1.f);
};

}  // namespace lf

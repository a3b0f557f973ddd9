/*
 * Puts box colliders on objects, sized by the caller or measured through MeshBox.
 */
#include "content/game/ColliderKit.h"

#include <glm/glm.hpp>

#include "content/game/MeshBox.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace lf {

BoxCollider* ColliderKit::Box(GameObject* go, glm::vec3 center, glm::vec3 size, bool trigger) {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    if (trigger) box->SetTrigger(true);
    return box;
}

BoxCollider* ColliderKit::FitToMeshes(GameObject* go, float shrink) {
    glm::vec3 center(0.f), size(0.2f);
    MeshBox::Local(go, center, size);
    // At least 0.05 on each axis, so flat meshes keep some thickness: 2 x 0 x 4 shrunk by 0.5
    // gives 1 x 0.05 x 2.
    return Box(go, center, glm::max(size * shrink, glm::vec3(0.05f)));
}

}  // namespace lf

#include "road/DropedBody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/CameraController.h"

namespace lf {

Rigidbody* DropedBody::PartBody() {
    if (!partBody) partBody = GetComponent<Rigidbody>();
    return partBody;
}

void DropedBody::FixedUpdate() {
    Rigidbody* body = PartBody();
    if (!body || body->IsKinematic()) return;
    const glm::vec3 pos = GetTransform().Position();
    if (pos.y >= FallHeight) return;
    // Without a camera every body counts as seen: it freezes instead of vanishing.
    const CameraController* camera = CameraController::Instance();
    if (camera && !camera->IsVisibleToCamera(pos)) {
        GetGameObject()->SetActive(false);
        return;
    }
    body->SetKinematic(true);
    body->SetUseGravity(false);
}

}  // namespace lf

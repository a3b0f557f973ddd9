/*
 * Refits an orthographic camera on request, measuring each shift from the position saved at start
 * so repeated resizes don't add up.
 */
#include "vehicles/CameraResize.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace lf {

void CameraResize::Start() {
    if (!MainCamera) MainCamera = GetComponent<Camera>();
    if (MainCamera) startPosition = MainCamera->GetTransform().Position();
    Resize();
}

void CameraResize::Resize() {
    if (!MainCamera) return;
    Transform& t = MainCamera->GetTransform();
    glm::vec3 pos = startPosition;
    const float aspect = MainCamera->Aspect();
    if (maintainWidth) {
        // With the default width of 0.75, an aspect of 0.5 gives size 1.5; adaptPosition 1 then
        // moves y by 1 - 1.5 = -0.5.
        if (aspect > 0.f) MainCamera->OrthographicSize = defaultWidth / aspect;
        pos.y += (defaultHeight - MainCamera->OrthographicSize) * static_cast<float>(adaptPosition);
    } else {
        pos.x += (defaultWidth - MainCamera->OrthographicSize * aspect) * static_cast<float>(adaptPosition);
    }
    t.SetPosition(pos);
    OnCameraResized.Invoke(MainCamera);
}

}  // namespace lf

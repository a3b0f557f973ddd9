#pragma once
#include <glm/vec3.hpp>

#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Camera;

// Fits an orthographic camera to the screen's aspect: keeps the view's width (or height) and
// shifts the camera so its framing stays put.
class CameraResize : public BaseBehaviour {
public:
    static inline Event<Camera*> OnCameraResized;

    // Set in the scene.
    Camera* MainCamera = nullptr;
    bool maintainWidth = true;
    int adaptPosition = 0;
    float defaultWidth = 0.75f;
    float defaultHeight = 1.f;

    // Fits the camera from the position it had on Start (done once then).
    void Resize();

protected:
    void Start() override;

private:
    glm::vec3 startPosition{0.f};
};

}  // namespace lf

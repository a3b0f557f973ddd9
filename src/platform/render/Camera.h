#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"

namespace lf {

class RenderWorld;

// A camera looking along its transform's forward (+z), y up. Viewport coordinates run 0..1 from
// the bottom-left of the game viewport; screen coordinates are pixels of the game viewport,
// origin bottom-left. The z of a viewport or screen point is the depth in world units along
// the camera's forward. The renderer sets the pixel size from the window's game viewport
// each frame; headless code can set it itself.
class Camera : public Component {
public:
    float FieldOfView = 60.f;  // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000.f;
    bool Orthographic = false;
    float OrthographicSize = 5.f;  // half the view height in world units
    glm::vec4 BackgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    bool IsMain = true;

    // The first enabled main camera of the active scene.
    static Camera* Main();

    void SetPixelSize(int width, int height);
    int PixelWidth() const { return pixelWidth; }
    int PixelHeight() const { return pixelHeight; }
    float Aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }

    // GL matrices: the view flips z, since GL looks down -z.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // From the near plane through the point; direction unit length.
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorld* world = nullptr;
    int pixelWidth = 540;
    int pixelHeight = 960;
};

}  // namespace lf

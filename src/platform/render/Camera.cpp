/*
 * Builds a camera's GL matrices, converts points between world, viewport and screen space, and
 * lists the camera in its scene's RenderWorld while it is enabled. Screen conversions pass through
 * viewport space. Going from world to viewport uses the matrices, but the way back is computed
 * straight from field of view and depth, so the two paths must change together.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/render/RenderWorld.h"

namespace lf {

// Null when the active scene has no RenderWorld, so check the result.
Camera* Camera::Main() {
    RenderWorld* w = RenderWorld::Find(Scene::Active());
    return w ? w->MainCamera() : nullptr;
}

// At least one pixel each way, since Aspect and ScreenToViewportPoint divide by these.
void Camera::SetPixelSize(int width, int height) {
    pixelWidth = std::max(width, 1);
    pixelHeight = std::max(height, 1);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so the transform's own scale doesn't distort the
    // view.
    glm::mat4 world = glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (Orthographic) {
        float h = OrthographicSize, w = OrthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, NearClip, FarClip);
    }
    return glm::perspective(FieldOfView * Mathf::Deg2Rad, aspect, NearClip, FarClip);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.f);
    glm::vec4 clip = ProjectionMatrix() * eye;
    // In perspective w is the depth, so a point level with the camera would divide by zero.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, -eye.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 v) const {
    const Transform& t = GetTransform();
    // The perspective view widens with depth: 60 degrees at depth 10 gives 10 * tan(30 degrees) =
    // 5.77.
    float halfH = Orthographic ? OrthographicSize : v.z * std::tan(FieldOfView * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * Aspect();
    glm::vec3 local((v.x * 2.f - 1.f) * halfW, (v.y * 2.f - 1.f) * halfH, v.z);
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 s) const {
    return {s.x / static_cast<float>(pixelWidth), s.y / static_cast<float>(pixelHeight), s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 v) const {
    return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(glm::vec2 v) const {
    // Perspective needs NearClip above 0, or the direction below would have no length.
    glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(v, NearClip));
    if (Orthographic) return {onNear, GetTransform().Forward()};
    glm::vec3 dir = glm::normalize(onNear - GetTransform().Position());
    return {onNear, dir};
}

Ray Camera::ScreenPointToRay(glm::vec2 s) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(s, 0.f))));
}

void Camera::OnEnable() {
    // Remembered so that OnDisable leaves the same list this joins.
    world = &RenderWorld::Of(*GetScene());
    RenderWorld::Add(world->cameras, this);
}

void Camera::OnDisable() {
    if (world) RenderWorld::Remove(world->cameras, this);
    world = nullptr;
}

}  // namespace lf

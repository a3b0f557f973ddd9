/*
 * Links a collider to the scene's physics world and to its transform. Enabling registers it,
 * disabling or destruction removes it, and in between changes are passed on while the world
 * pointer is set. Spatial queries build a fresh ShapeFrame and let the subclass answer within it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace lf {

// Out of line: the Bullet members are only complete here.
Collider::Collider() {
    BulletAllocator::Install();
}

Collider::~Collider() {
    if (world) world->RemoveCollider(*this);
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    MarkShapeDirty();
}

void Collider::SetCenter(glm::vec3 value) {
    if (center == value) return;
    center = value;
    MarkShapeDirty();
}

int Collider::Layer() const {
    return GetGameObject()->Layer();
}

Collider::ShapeFrame Collider::Frame() const {
    const Transform& t = GetTransform();
    const glm::vec3 lossy = t.LossyScale();
    ShapeFrame f;
    f.Rotation = t.Rotation();
    f.Scale = glm::abs(lossy);
    // The centre uses the signed scale although Scale is absolute, so mirroring moves it to the
    // other side: centre x 1 at scale -2 lands at -2.
    f.Position = t.Position() + f.Rotation * (center * lossy);
    return f;
}

lf::Bounds Collider::Bounds() const {
    return BoundsInFrame(Frame());
}

glm::vec3 Collider::ClosestPoint(glm::vec3 p) const {
    const ShapeFrame f = Frame();
    // Only position and rotation are undone; the scale stays in, so distances remain in world
    // units.
    const glm::vec3 local = glm::inverse(f.Rotation) * (p - f.Position);
    return f.Position + f.Rotation * ClosestPointLocal(local, f.Scale);
}

void Collider::TransformChanged() {
    if (world) world->ColliderChanged(*this);
}

void Collider::MarkShapeDirty() {
    // Set even without a world, so a change made while disabled isn't lost.
    shapeDirty = true;
    if (world) world->ShapeChanged(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Install(*GetScene()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (world) world->RemoveCollider(*this);
}

}  // namespace lf

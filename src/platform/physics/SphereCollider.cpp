/*
 * Derives a sphere's Bullet shape, nearest point, bounds and volume from its radius and the
 * object's scale, through one shared scaled radius.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/physics/BulletConvert.h"

namespace lf {

void SphereCollider::SetRadius(float value) {
    value = std::fabs(value);
    if (radius == value) return;
    radius = value;
    MarkShapeDirty();
}

float SphereCollider::ScaledRadius(glm::vec3 scale) const {
    return radius * std::max({scale.x, scale.y, scale.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(glm::vec3 scale) const {
    // The floor keeps a radius or scale of zero from giving Bullet an empty sphere; bounds and
    // volume still use the unclamped value.
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(scale), 1e-4f));
}

glm::vec3 SphereCollider::ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const {
    const float r = ScaledRadius(scale);
    const float d = glm::length(local);
    // With r = 0.5 and d = 2 the point is scaled by 0.25.
    return d <= r ? local : local * (r / d);
}

lf::Bounds SphereCollider::BoundsInFrame(const ShapeFrame& f) const {
    const float r = ScaledRadius(f.Scale);
    return lf::Bounds(f.Position, glm::vec3(2.f * r));
}

float SphereCollider::Volume(glm::vec3 scale) const {
    const float r = ScaledRadius(scale);
    return 4.f / 3.f * Mathf::Pi * r * r * r;
}

}  // namespace lf

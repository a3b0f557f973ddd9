/*
 * Treats a capsule as a segment along one local axis, thickened by a radius. Scaled turns the
 * stored radius, height and direction into these two measures for a given scale, and the shape,
 * nearest point, bounds and volume all start from its result.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/physics/BulletConvert.h"

namespace lf {

void CapsuleCollider::SetRadius(float value) {
    value = std::fabs(value);
    if (radius == value) return;
    radius = value;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float value) {
    value = std::fabs(value);
    if (height == value) return;
    height = value;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(CapsuleDirection value) {
    if (direction == value) return;
    direction = value;
    MarkShapeDirty();
}

// The radius follows the larger of the two cross scales, the height the scale along the axis.
// Radius 0.5, height 2 along Y at scale (1, 2, 3) gives r = 1.5 and halfSegment = 2 - 1.5 = 0.5. A
// height below the diameter gives 0, which is a sphere.
void CapsuleCollider::Scaled(glm::vec3 scale, float& r, float& halfSegment) const {
    // Relies on the enum values being the vector indices of x, y and z.
    const int axis = static_cast<int>(direction);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    r = radius * across;
    halfSegment = std::max(0.f, height * scale[axis] * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(glm::vec3 scale) const {
    float r, half;
    Scaled(scale, r, half);
    r = std::max(r, 1e-4f);
    switch (direction) {
        case CapsuleDirection::X:
            // Bullet's capsules take the distance between the cap centres, not the whole height.
            return std::make_unique<btCapsuleShapeX>(r, 2.f * half);
        case CapsuleDirection::Z:
            return std::make_unique<btCapsuleShapeZ>(r, 2.f * half);
        default:
            return std::make_unique<btCapsuleShape>(r, 2.f * half);
    }
}

glm::vec3 CapsuleCollider::ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const {
    float r, half;
    Scaled(scale, r, half);
    const int axis = static_cast<int>(direction);
    glm::vec3 onSegment(0.f);
    onSegment[axis] = Mathf::Clamp(local[axis], -half, half);
    const glm::vec3 d = local - onSegment;
    const float len = glm::length(d);
    // The inside test also keeps a zero length, a point right on the segment, away from the
    // division.
    return len <= r ? local : onSegment + d * (r / len);
}

lf::Bounds CapsuleCollider::BoundsInFrame(const ShapeFrame& f) const {
    float r, half;
    Scaled(f.Scale, r, half);
    glm::vec3 axisVec(0.f);
    axisVec[static_cast<int>(direction)] = half;
    const glm::vec3 a = f.Position + f.Rotation * axisVec;
    const glm::vec3 b = f.Position - f.Rotation * axisVec;
    // Round caps reach r in every direction whatever the rotation, so only the segment's ends need
    // rotating.
    return lf::Bounds::FromMinMax(glm::min(a, b) - glm::vec3(r), glm::max(a, b) + glm::vec3(r));
}

float CapsuleCollider::Volume(glm::vec3 scale) const {
    float r, half;
    Scaled(scale, r, half);
    return Mathf::Pi * r * r * (2.f * half) + 4.f / 3.f * Mathf::Pi * r * r * r;
}

}  // namespace lf

/*
 * Derives a Bullet box, a nearest point, a world box and a volume from one stored size, each time
 * multiplied by the scale handed in.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"

namespace lf {

void BoxCollider::SetSize(glm::vec3 value) {
    // Folding negatives keeps -half from rising above half in ClosestPointLocal's clamp.
    value = glm::abs(value);
    if (size == value) return;
    size = value;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(glm::vec3 scale) const {
    // A zero size or scale still gives Bullet a box with some thickness.
    const glm::vec3 half = glm::max(size * scale * 0.5f, glm::vec3(1e-4f));
    // With a smallest half extent of 0.05 the margin below is 0.0125; from 0.16 up it stays 0.04.
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

glm::vec3 BoxCollider::ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const {
    const glm::vec3 half = size * scale * 0.5f;
    return glm::clamp(local, -half, half);
}

lf::Bounds BoxCollider::BoundsInFrame(const ShapeFrame& f) const {
    const glm::mat3 r = glm::mat3_cast(f.Rotation);
    const glm::vec3 half = size * f.Scale * 0.5f;
    glm::vec3 ext(0.f);
    // Each rotated axis adds its absolute reach: a unit cube turned 45 degrees about y gets about
    // 0.707 on x.
    for (int axis = 0; axis < 3; ++axis) ext += glm::abs(r[axis]) * half[axis];
    lf::Bounds b;
    // Set field by field because the constructor takes a full size and would halve ext.
    b.Center = f.Position;
    b.Extents = ext;
    return b;
}

float BoxCollider::Volume(glm::vec3 scale) const {
    const glm::vec3 s = size * scale;
    return s.x * s.y * s.z;
}

}  // namespace lf

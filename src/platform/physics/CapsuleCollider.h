#pragma once
#include "platform/physics/Collider.h"

namespace lf {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// Height is the whole length, caps included; it never gets shorter than the diameter.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    CapsuleDirection Direction() const { return direction; }
    void SetDirection(CapsuleDirection value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    glm::vec3 ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const override;
    lf::Bounds BoundsInFrame(const ShapeFrame& frame) const override;
    float Volume(glm::vec3 scale) const override;

private:
    // Scaled radius and half the length of the inner segment.
    void Scaled(glm::vec3 scale, float& r, float& halfSegment) const;
    float radius = 0.5f;
    float height = 2.f;
    CapsuleDirection direction = CapsuleDirection::Y;
};

}  // namespace lf

#pragma once
#include "platform/physics/Collider.h"

namespace lf {

// The largest axis of the object's scale stretches the radius.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    glm::vec3 ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const override;
    lf::Bounds BoundsInFrame(const ShapeFrame& frame) const override;
    float Volume(glm::vec3 scale) const override;

private:
    float ScaledRadius(glm::vec3 scale) const;
    float radius = 0.5f;
};

}  // namespace lf

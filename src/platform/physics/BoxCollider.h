/*
 * A box collider that stores only its unscaled size; the scale arrives as an argument of the
 * overridden hooks.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace lf {

class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return size; }
    void SetSize(glm::vec3 value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    glm::vec3 ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const override;
    lf::Bounds BoundsInFrame(const ShapeFrame& frame) const override;
    float Volume(glm::vec3 scale) const override;

private:
    // Full edge lengths, not halves; SetSize keeps them non-negative.
    glm::vec3 size{1.f};
};

}  // namespace lf

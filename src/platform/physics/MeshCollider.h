#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace lf {

// The convex hull of a set of points in the object's local space (a mesh's vertices will do).
// Concave meshes are not supported: the hull wraps them.
class MeshCollider final : public Collider {
public:
    const std::vector<glm::vec3>& Points() const { return points; }
    void SetPoints(std::vector<glm::vec3> value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    glm::vec3 ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const override;
    lf::Bounds LocalBounds(glm::vec3 scale) const override;
    float Volume(glm::vec3 scale) const override;

private:
    std::vector<glm::vec3> points;
};

}  // namespace lf

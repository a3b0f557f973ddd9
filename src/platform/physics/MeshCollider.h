#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace lf {

// The convex hull of a set of points in the object's local space (a mesh's vertices will do).
// Concave meshes are not supported: the hull wraps them.
class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::vector<glm::vec3>& Points() const { return points; }
    void SetPoints(std::vector<glm::vec3> value);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const override;
    glm::vec3 ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const override;
    lf::Bounds BoundsInFrame(const ShapeFrame& frame) const override;
    float Volume(glm::vec3 scale) const override;
    glm::vec3 LocalCentroid(glm::vec3 scale) const override;

private:
    struct Hull;  // Bullet's view of the points, for closest-point queries
    std::vector<glm::vec3> points;
    std::unique_ptr<Hull> hull;
};

}  // namespace lf

/*
 * Ties two bodies' pivots together with a Bullet point-to-point constraint.
 */
#include "platform/physics/PointJoint.h"

#include "platform/physics/BulletConvert.h"

namespace lf {

std::unique_ptr<btTypedConstraint> PointJoint::BuildConstraint(btRigidBody& a, btRigidBody* b,
                                                               glm::vec3 pivotA, glm::vec3 pivotB) const {
    if (b) return std::make_unique<btPoint2PointConstraint>(a, *b, ToBt(pivotA), ToBt(pivotB));
    auto c = std::make_unique<btPoint2PointConstraint>(a, ToBt(pivotA));
    // The one-body constructor works out this world-space pivot from a's current pose, so the
    // given one replaces it.
    c->setPivotB(ToBt(pivotB));
    return c;
}

}  // namespace lf

#pragma once
#include "platform/physics/Joint.h"

namespace lf {

// A ball joint: the anchor points of the two bodies stay together, any rotation is free.
class PointJoint final : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody* b, glm::vec3 pivotA,
                                                       glm::vec3 pivotB) const override;
};

}  // namespace lf

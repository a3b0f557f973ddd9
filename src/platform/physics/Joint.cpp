/*
 * Registers a joint with the physics world while it is enabled. Each setter stores its value and
 * ends in Reform, which breaks the current constraint because it was built from the old settings.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lf {

Joint::Joint() = default;

Joint::~Joint() {
    if (world) world->RemoveJoint(*this);
}

void Joint::OnEnable() {
    PhysicsWorld::Install(*GetScene()).AddJoint(*this);
}

void Joint::OnDisable() {
    if (world) world->RemoveJoint(*this);
}

void Joint::Reform() {
    anchorResolved = false;
    if (world) world->BreakJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* value) {
    connected = value;
    // Kept apart from the reference, so a body that was lost can be told from one never set.
    hasConnected = value != nullptr;
    Reform();
}

void Joint::SetAnchor(glm::vec3 value) {
    anchor = value;
    Reform();
}

void Joint::SetConnectedAnchor(glm::vec3 value) {
    connectedAnchor = value;
    autoConfigure = false;
    Reform();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigure = value;
    Reform();
}

}  // namespace lf

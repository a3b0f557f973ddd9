#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class btTypedConstraint;
class btRigidBody;

namespace lf {

class PhysicsWorld;
class Rigidbody;

// Base of the constraints between this object's Rigidbody and a connected one (or a fixed point
// in the world when there is none). The constraint exists while both bodies are simulated and
// comes back by itself when they return. Linked bodies don't collide with each other.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connected.Get(); }
    void SetConnectedBody(Rigidbody* value);
    // Where the joint sits, in this object's local space.
    glm::vec3 Anchor() const { return anchor; }
    void SetAnchor(glm::vec3 value);
    // The same point in the connected body's local space (world space without one). With auto
    // configuration on it is taken from the anchor's world position when the joint first forms
    // and kept, so a joint that re-forms pulls its bodies back together; setting it turns auto
    // configuration off.
    glm::vec3 ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(glm::vec3 value);
    bool AutoConfigureConnectedAnchor() const { return autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool value);

    bool IsFormed() const { return constraint != nullptr; }

protected:
    // Pivots are in each Bullet body's frame (centre of mass); b is null for the world.
    virtual std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody* b,
                                                               glm::vec3 pivotA, glm::vec3 pivotB) const = 0;
    void Reform();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world = nullptr;
    int index = -1;
    Ref<Rigidbody> connected;
    Rigidbody* ownBody = nullptr;  // the bodies the constraint was built with
    Rigidbody* connectedBody = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    glm::vec3 anchor{0.f};
    glm::vec3 connectedAnchor{0.f};
    bool autoConfigure = true;
    bool hasConnected = false;  // a connected body was set: its loss leaves the joint broken
    bool anchorResolved = false;
};

}  // namespace lf

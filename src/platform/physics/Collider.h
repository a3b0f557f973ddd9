#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/TransformWatcher.h"
#include "platform/physics/Bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace lf {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes. A collider sits on its object's layer and follows its transform. Under a
// Rigidbody (on the same object or an ancestor) it becomes part of that body's compound shape;
// without one it is a fixed object that still follows its transform when the object moves.
// Sizes are in the object's local units: the object's scale stretches them.
class Collider : public Component, private TransformWatcher {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value);

    int Layer() const;
    // The body this collider is part of, or null for a fixed collider.
    Rigidbody* AttachedRigidbody() const { return body; }

    // World-space box around the collider at its transform's current pose.
    lf::Bounds Bounds() const;
    // The point of the collider nearest to p (world space); p itself when p is inside.
    glm::vec3 ClosestPoint(glm::vec3 p) const;

protected:
    // The frame of the shape: the object's world position and rotation, moved by the scaled centre.
    struct ShapeFrame {
        glm::vec3 Position{0.f};
        glm::quat Rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 Scale{1.f};  // absolute lossy scale of the object
    };
    ShapeFrame Frame() const;

    // A Bullet shape for the current parameters at this scale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) const = 0;
    // Both in the shape frame, where sizes are already scaled.
    virtual glm::vec3 ClosestPointLocal(glm::vec3 local, glm::vec3 scale) const = 0;
    virtual lf::Bounds BoundsInFrame(const ShapeFrame& frame) const = 0;
    // Rough volume and centre in the shape frame; they place the body's centre of mass.
    virtual float Volume(glm::vec3 scale) const = 0;
    virtual glm::vec3 LocalCentroid(glm::vec3) const { return glm::vec3(0.f); }

    // Subclasses call it when a parameter changes the shape.
    void MarkShapeDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void TransformChanged() override;

    PhysicsWorld* world = nullptr;  // while registered
    Rigidbody* body = nullptr;
    int index = -1;  // in the world's fixed list or in the body's collider list
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // only when fixed
    glm::vec3 builtScale{0.f};
    glm::vec3 center{0.f};
    uint32_t syncedVersion = 0;
    int syncedLayer = -1;
    bool shapeDirty = true;
    bool inWorld = false;  // the fixed object is in the Bullet world
    bool queued = false;   // waits in the world's list of fixed colliders to sync
    bool isTrigger = false;
};

}  // namespace lf

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/TransformWatcher.h"

class btRigidBody;
class btCompoundShape;

namespace lf {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass * distance / s², spread over the next step
    Acceleration,    // distance / s², spread over the next step, mass ignored
    Impulse,         // mass * distance / s, at once
    VelocityChange,  // distance / s, at once, mass ignored
};

enum class RigidbodyInterpolation { None, Interpolate };

// A simulated body made of the colliders on its object and on its descendants (down to the next
// Rigidbody). Dynamic bodies write their pose back to the transform after every step; kinematic
// ones read the transform before every step. Moving a dynamic body's transform teleports it.
// The centre of mass is the volume-weighted centre of its colliders.
class Rigidbody final : public Component, private TransformWatcher {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float value);
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // Linear drag: each step velocity is divided by (1 + Drag * dt). Same for angular.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    RigidbodyInterpolation Interpolation() const { return interpolation; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation = value; }

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 AngularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(glm::vec3 w);

    // World pose of the object as the simulation sees it (the transform may be interpolated).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 WorldCenterOfMass() const;
    glm::vec3 CenterOfMass() const { return centerOfMass; }  // object-local

    // All of these wake the body and do nothing on a kinematic one.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `center`, applied at the body's point closest to it, scaled by
    // 1 - distance / radius (nothing beyond the radius; radius 0 = no falloff). The push
    // direction is taken from the centre lowered by `upwardsModifier`, which lifts the body.
    void AddExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    const std::vector<Collider*>& Colliders() const { return colliders; }
    // The point of this body's colliders nearest to p; the centre of mass without colliders.
    glm::vec3 ClosestPointOnBody(glm::vec3 p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Joint;

    void TransformChanged() override;
    // Applies kinematic, mass and gravity to the Bullet body; the world re-adds it around this.
    void ApplyBodyType();
    void ApplyDamping(float dt);
    // Mass properties must be current before a push at a point.
    void PrepareForPush();

    PhysicsWorld* world = nullptr;
    int index = -1;
    int simulatedIndex = -1;  // in the world's list of dynamic bodies in Bullet
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;
    glm::vec3 centerOfMass{0.f};
    glm::vec3 builtScale{0.f};
    glm::vec3 prevPosition{0.f}, currPosition{0.f};  // object poses of the last two steps
    glm::quat prevRotation{1.f, 0.f, 0.f, 0.f}, currRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 writtenPosition{0.f};  // the pose last written to the transform
    glm::quat writtenRotation{1.f, 0.f, 0.f, 0.f};
    uint32_t syncedVersion = 0;
    int group = 0, mask = 0;
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    bool kinematic = false;
    bool useGravity = true;
    bool inWorld = false;
    bool dirty = true;    // compound, mass properties or filter need a rebuild
    bool queued = false;  // waits in the world's list of bodies to sync
    bool hasPoses = false;
    bool moved = false;      // the last step changed the pose
    bool skipWrite = false;  // game code moved the transform since the last sync
};

}  // namespace lf

/*
 * Wraps one Bullet rigid body and its compound shape, which exist from construction on, so mass,
 * drag and velocity can be set before the body joins a world. Enabling registers it with the
 * scene's world, while a moved transform only queues it there for the next sync. Bullet keeps a
 * body's origin at its centre of mass, so poses are shifted between that point and the object's
 * transform. Pushes and velocities given to a kinematic body are ignored; a dynamic one is woken
 * by them.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace lf {

Rigidbody::Rigidbody() {
    BulletAllocator::Install();
    compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), btVector3(0, 0, 0));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    body->setUserIndex(2);
    ApplyBodyType();
    ApplyDamping(Time::FixedDeltaTime());
}

Rigidbody::~Rigidbody() {
    // Bullet's world holds a plain pointer to the body, so the body must leave it before being
    // freed.
    if (world) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Install(*GetScene()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->RemoveBody(*this);
}

void Rigidbody::TransformChanged() {
    if (world) world->QueueBody(*this);
}

void Rigidbody::ApplyBodyType() {
    if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0.f, btVector3(0, 0, 0));
        // The world inverse inertia is cached: a stale one lets joints spin the kinematic body.
        body->updateInertiaTensor();
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // Forced, and without deactivation, so a kinematic body never falls asleep between moves.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (compound->getNumChildShapes() > 0) {
            // Bullet takes the inertia of a box around the compound's bounds, so it depends on the
            // child shapes as well as the mass.
            compound->calculateLocalInertia(mass, inertia);
        } else {
            // No shape yet: a 10 cm ball, so torques still do something sensible.
            inertia.setValue(0.004f * mass, 0.004f * mass, 0.004f * mass);
        }
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
        // A plain activate() can't leave DISABLE_DEACTIVATION, so a body that was kinematic needs
        // the forced state first.
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    const glm::vec3 g = world ? world->Gravity() : glm::vec3(0.f, -9.81f, 0.f);
    // Bullet turns this acceleration into a force using the current mass, so it comes after
    // setMassProps. The flag in the other branch keeps the world from putting its own gravity
    // back.
    if (useGravity && !kinematic) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(g));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::ApplyDamping(float dt) {
    // Bullet scales velocity by (1 - d)^dt per step; we want 1 / (1 + drag * dt).
    auto toBullet = [dt](float k) {
        if (k <= 0.f || dt <= 0.f) return 0.f;
        // Solves (1 - d)^dt = 1 / (1 + k * dt) for d. With k = 1 and dt = 0.02, d is about 0.63,
        // and each step keeps 1 / 1.02 of the velocity. The result fits only the step length it
        // was computed for.
        return 1.f - std::pow(1.f + k * dt, -1.f / dt);
    };
    body->setDamping(toBullet(drag), toBullet(angularDrag));
}

// Off-centre pushes and torques depend on the centre of mass and inertia, so a pending rebuild is
// done now instead of at the next sync. Central forces don't need it.
void Rigidbody::PrepareForPush() {
    if (world && dirty) world->RebuildBody(*this);
}

void Rigidbody::SetMass(float value) {
    // Bullet reads a mass of zero as an immovable body, so a dynamic one must stay above it.
    value = std::max(value, 1e-7f);
    if (mass == value) return;
    mass = value;
    // A kinematic body only remembers the value; ApplyBodyType uses it once the body is dynamic.
    if (!kinematic) ApplyBodyType();
}

void Rigidbody::SetKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    if (world)
        world->BodyTypeChanged(*this);
    else
        ApplyBodyType();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity == value) return;
    useGravity = value;
    // This also wakes a dynamic body; one left asleep would hang in place after gravity is turned
    // on.
    ApplyBodyType();
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(value, 0.f);
    ApplyDamping(Time::FixedDeltaTime());
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.f);
    ApplyDamping(Time::FixedDeltaTime());
}

glm::vec3 Rigidbody::Velocity() const {
    return ToGlm(body->getLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec3 v) {
    if (kinematic) return;
    body->setLinearVelocity(ToBt(v));
    body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return ToGlm(body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    if (kinematic) return;
    body->setAngularVelocity(ToBt(w));
    body->activate(true);
}

glm::vec3 Rigidbody::Position() const {
    if (!inWorld) return GetTransform().Position();
    const btTransform& t = body->getWorldTransform();
    // Undoes the centre-of-mass shift: with centerOfMass (0, 1, 0), no rotation and Bullet's
    // origin at (0, 5, 0), the object is at (0, 4, 0).
    return ToGlm(t.getOrigin()) - Rotation() * centerOfMass;
}

glm::quat Rigidbody::Rotation() const {
    if (!inWorld) return GetTransform().Rotation();
    return ToGlm(body->getWorldTransform().getRotation());
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    // Uses the transform, not Bullet's pose, so a move that hasn't been synced yet already counts.
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * centerOfMass;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (kinematic) return;
    // With mass 2, a value of 10 and a step of 0.02, the speed gained is 0.1 for Force, 0.2 for
    // Acceleration, 5 for Impulse and 10 for VelocityChange. The first two add up until the next
    // step; the others act at once.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(ToBt(force * mass));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(force));
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (kinematic) return;
    PrepareForPush();
    const btVector3 rel = ToBt(worldPoint - WorldCenterOfMass());
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(ToBt(force * mass), rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            // Scaling by mass gives the centre exactly this velocity change, while the spin still
            // depends on the inertia.
            body->applyImpulse(ToBt(force * mass), rel);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (kinematic) return;
    PrepareForPush();
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(ToBt(torque));
            break;
        // The accelerating modes ignore inertia; Acceleration lasts one fixed step.
        case ForceMode::Acceleration:
            body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque * Time::FixedDeltaTime()));
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque));
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (kinematic) return;
    PrepareForPush();
    const glm::vec3 point = ClosestPointOnBody(center);
    const float distance = glm::length(point - center);
    if (radius > 0.f && distance > radius) return;
    // Falls off linearly from the body's nearest point: radius 10 and distance 2.5 leave 0.75 of
    // the force. A radius of zero or less means no limit and full force.
    const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    // Lowering the centre tilts the push upwards; the falloff above still uses the real centre.
    glm::vec3 dir = point - (center - glm::vec3(0.f, upwardsModifier, 0.f));
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0.f, 1.f, 0.f);
    AddForceAtPosition(dir * (force * falloff), point, mode);
}

glm::vec3 Rigidbody::ClosestPointOnBody(glm::vec3 p) const {
    glm::vec3 best = WorldCenterOfMass();
    // Negative means no collider looked at yet. A body without colliders answers with its centre
    // of mass.
    float bestD2 = -1.f;
    for (const Collider* c : colliders) {
        const glm::vec3 q = c->ClosestPoint(p);
        const glm::vec3 d = q - p;
        const float d2 = glm::dot(d, d);
        if (bestD2 < 0.f || d2 < bestD2) {
            best = q;
            bestD2 = d2;
        }
    }
    return best;
}

bool Rigidbody::IsSleeping() const {
    return inWorld && !kinematic && !body->isActive();
}

void Rigidbody::Sleep() {
    if (kinematic) return;
    // Velocities are cleared first, so that waking later doesn't resume the old motion.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!kinematic) body->activate(true);
}

}  // namespace lf

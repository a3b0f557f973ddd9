#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace lf {

class Collider;
class Joint;
class Rigidbody;

// The scene's rigid-body world, stepped once per fixed step after FixedUpdate. Components find
// it through their scene (and install it if it is missing). Bullet objects are only added or
// removed between steps; every step and every query first brings Bullet up to date with moved
// transforms, changed layers and changed shapes. Bodies and colliders watch their transforms,
// so that sync only visits what changed.
class PhysicsWorld final : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, created on first call.
    static PhysicsWorld& Install(Scene& scene);
    // The world of Scene::Active(), or null.
    static PhysicsWorld* Get();

    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(glm::vec3 value);

    // The collision table starts as LayerMask's and may be changed per world.
    bool LayersCollide(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // What UseGlobal means for queries.
    bool QueriesHitTriggers = true;

    // Nearest hit along the ray. The direction need not be normalised. A ray that starts inside
    // a collider doesn't hit that collider.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray (one per collider), nearest first. Returns the count.
    int RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                   std::vector<RaycastHit>& hits,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching the sphere, each once. Returns the count.
    int OverlapSphere(glm::vec3 center, float radius, int layerMask, std::vector<Collider*>& colliders,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes transform, layer and shape changes to Bullet now. Steps and queries call it.
    void SyncTransforms();

    size_t BodyCount() const { return bodies.size(); }
    size_t FixedColliderCount() const { return fixedColliders.size(); }
    size_t JointCount() const { return joints.size(); }
    // Objects and constraints really inside the Bullet world.
    int NativeObjectCount() const;
    int NativeConstraintCount() const;
    btDiscreteDynamicsWorld& Native();

    // The frame's time joins the interpolation clock.
    void AfterUpdate() override;
    // Sync, one Bullet step, then dynamic poses written back to the transforms.
    void FixedStep(float dt) override;
    // Interpolating bodies show their pose between the last two steps for drawing.
    void BeforeDestroyQueue() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    struct Impl;

    // Registration, called by the components' OnEnable/OnDisable.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);

    // Where a collider belongs: the nearest enabled Rigidbody on its object or an ancestor.
    Rigidbody* OwnerBodyOf(const Collider& c) const;
    void Attach(Collider& c);
    void Detach(Collider& c);
    void ShapeChanged(Collider& c);
    // Waiting lists for the next sync, in no order; sync takes them in list order.
    void QueueBody(Rigidbody& b);
    void QueueFixed(Collider& c);
    void Unqueue(Rigidbody& b);
    void Unqueue(Collider& c);
    void ColliderChanged(Collider& c);

    void SyncFixed(Collider& c);
    void RebuildFixed(Collider& c);
    void RemoveFixedFromNative(Collider& c);
    void SyncBody(Rigidbody& b);
    void RebuildBody(Rigidbody& b);
    void AddBodyToNative(Rigidbody& b);
    void RemoveBodyFromNative(Rigidbody& b);
    void BodyTypeChanged(Rigidbody& b);
    void FilterOf(const Rigidbody& b, int& group, int& mask) const;
    // The dynamic bodies in Bullet: the only ones a step moves.
    void FileSimulated(Rigidbody& b);
    const std::vector<Rigidbody*>& Simulated();
    int MaskOfLayer(int layer) const;
    void BuildShape(Collider& c, glm::vec3 scale);
    void TeleportBody(Rigidbody& b);
    void WriteBackAll(bool interpolated, float alpha);
    void FormJoints();
    void BreakJoint(Joint& j);
    void BreakJointsOf(Rigidbody& b);
    bool Accepts(const Collider& c, int layerMask, bool hitTriggers) const;
    bool HitTriggers(QueryTriggerInteraction q) const;

    std::unique_ptr<Impl> impl;
    std::vector<Collider*> fixedColliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody*> simulated;
    std::vector<Joint*> joints;
    std::vector<Collider*> colliderScratch;
    std::vector<Rigidbody*> bodyQueue, bodyBatch;
    std::vector<Collider*> fixedQueue, fixedBatch;
    int layerMasks[32] = {};
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    float accumulator = 0.f;  // mirrors the scene's fixed-step clock for interpolation
    float lastStep = 0.f;
    bool jointsDirty = false;
    bool simulatedInOrder = true;
    bool stepping = false;
};

}  // namespace lf

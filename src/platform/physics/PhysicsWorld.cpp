/*
 * Keeps a Bullet world in step with the scene's transforms, steps it and answers ray and sphere
 * queries. Colliders and bodies register here and are queued when they change; SyncTransforms
 * drains the bodies, then the fixed colliders, then forms joints. FixedStep syncs, steps Bullet
 * and writes the new poses to the transforms, and BeforeDestroyQueue writes poses blended between
 * the last two steps. Queries sync first, then walk the broadphase trees. The transform version
 * stored with each write tells the world's own writes from moves made by game code.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RayShapes.h"
#include "platform/physics/Rigidbody.h"

namespace lf {
namespace {

// Kept as a Bullet object's user index: OverlapCallback reads it to know whether the user pointer
// is a Collider or a Rigidbody before it casts.
constexpr int kFixedTag = 1;
constexpr int kBodyTag = 2;
// Part of every mask given to Bullet here. RayQuery skips a proxy whose mask lacks it.
constexpr int kQueryBit = 1 << LayerMask::QueryLayer;
// Cuts an infinite maxDistance to a finite one. Infinity times a zero direction component would
// make the ray's end point NaN.
constexpr float kLongestRay = 1e6f;

// The last scene asked for and its world, which spares Get the system lookup. The world's
// destructor clears it; otherwise a later scene at the same address would be matched with a world
// that is gone.
struct WorldCache {
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};
WorldCache cache;

// Compares each component with an absolute tolerance: 1 and 1.0000005 count as equal, 1 and
// 1.00001 do not. NaN equals nothing, so it leads to a rebuild.
bool SameScale(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-6f)));
}

// Checks the collider's own layer, since a body's broadphase group mixes the layers of all its
// colliders. A shape with no collider behind it is refused.
bool AcceptCollider(const Collider* c, int layerMask, bool hitTriggers) {
    return c && (LayerMask::Bit(c->Layer()) & layerMask) && (hitTriggers || !c->IsTrigger());
}

// A ray in world space: unit direction, hits nearer than `reach` count.
struct WorldRay {
    glm::vec3 origin;
    glm::vec3 dir;
    // Also the length that turns Bullet's hit fractions into distances.
    float reach;
};

// Shapes without an exact test of our own go through Bullet's ray test, one shape at a time.
class SingleShapeRay final : public btCollisionWorld::RayResultCallback {
public:
    // Storing and returning the new fraction makes Bullet drop farther hits on the same shape, so
    // the last result kept is the nearest. A normal given in the object's frame is turned into the
    // world's.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit = true;
        return r.m_hitFraction;
    }
    btVector3 normal{0, 0, 0};
    bool hit = false;
};

// Where the ray first enters one collider's shape at `pose` (world), nearer than maxDistance.
bool RayAgainstShape(const WorldRay& ray, const btCollisionObject& obj, const btCollisionShape& shape,
                     const btTransform& pose, float maxDistance, RayShapeHit& hit) {
    // The pose holds only a rotation and an offset, so lengths survive the change of frame and a
    // distance found here is also the distance in the world.
    const glm::vec3 o = ToGlm(pose.invXform(ToBt(ray.origin)));
    const glm::vec3 d = ToGlm(ToBt(ray.dir) * pose.getBasis());  // rotated into the shape's frame
    bool found = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            found = RayShapes::RoundedBox(o, d, ToGlm(box.getHalfExtentsWithMargin()), box.getMargin(),
                                          maxDistance, hit);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            found = RayShapes::Sphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), maxDistance,
                                      hit);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            found = RayShapes::Capsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(),
                                       capsule.getRadius(), maxDistance, hit);
            break;
        }
        default: {
            const btVector3 from = ToBt(ray.origin);
            const btVector3 to = ToBt(ray.origin + ray.dir * ray.reach);
            SingleShapeRay cb;
            // Bullet measures hits as a fraction of the whole segment. With a reach of 100 and a
            // maxDistance of 25 the limit is 0.25, and a hit at fraction 0.1 comes back as
            // distance 10.
            cb.m_closestHitFraction = std::min(1.f, maxDistance / ray.reach);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(&obj), &shape, pose, cb);
            if (!cb.hit) return false;
            hit.Distance = cb.m_closestHitFraction * ray.reach;
            // A zero normal would normalize to NaN, so such a hit faces back along the ray
            // instead.
            hit.Normal = glm::length(ToGlm(cb.normal)) > 0.f ? glm::normalize(ToGlm(cb.normal)) : -ray.dir;
            return true;
        }
    }
    // The tests in RayShapes work in the shape's frame, so their normal is rotated back. The
    // default case has returned already with a world normal.
    if (found) hit.Normal = ToGlm(pose.getBasis() * ToBt(hit.Normal));
    return found;
}

// Walks the broadphase leaves the ray crosses and tests each accepted collider exactly: the
// nearest hit, or every hit into `all` (distance order is the caller's).
class RayQuery final : public btBroadphaseRayCallback {
public:
    RayQuery(const WorldRay& ray, int layerMask, bool hitTriggers, std::vector<RaycastHit>* all)
        : ray(ray), layerMask(layerMask), hitTriggers(hitTriggers), all(all), limit(ray.reach) {
        for (int i = 0; i < 3; ++i) {
            // Bullet's box test multiplies by the inverse direction. A zero component gets a huge
            // number instead of a division by zero, and the sign tells which face of a box the ray
            // meets first.
            m_rayDirectionInverse[i] = ray.dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / ray.dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        // Bounds the tree walk. It is not lowered when a hit is found: boxes farther away are
        // still visited, and `limit` turns their shapes down.
        m_lambda_max = ray.reach;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A first cut for the whole object. A body that passes may still hold colliders on
        // unwanted layers, which Test sorts out one by one.
        if (!(proxy->m_collisionFilterGroup & layerMask) || !(proxy->m_collisionFilterMask & kQueryBit))
            return true;
        const auto& obj = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = obj.getCollisionShape();
        // Child poses are relative to the body, so they are multiplied onto its world pose: an
        // unrotated body at x = 10 with a child at x = 2 is tested at x = 12. A body using its one
        // collider's shape directly takes the other branch.
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                Test(obj, *child, obj.getWorldTransform() * compound->getChildTransform(i));
            }
        } else {
            Test(obj, *shape, obj.getWorldTransform());
        }
        return true;
    }

    const WorldRay ray;
    Collider* nearest = nullptr;
    RayShapeHit nearestHit;

private:
    void Test(const btCollisionObject& obj, const btCollisionShape& shape, const btTransform& pose) {
        auto* c = static_cast<Collider*>(shape.getUserPointer());
        if (!AcceptCollider(c, layerMask, hitTriggers)) return;
        RayShapeHit h;
        if (!RayAgainstShape(ray, obj, shape, pose, limit, h)) return;
        // When collecting, `limit` stays at the full reach so that no hit hides another. Otherwise
        // each hit lowers it: shapes met at 8, 5 and 6 leave 5 as the nearest. RaycastAll fills in
        // the remaining fields.
        if (all) {
            RaycastHit& out = all->emplace_back();
            out.Distance = h.Distance;
            out.Normal = h.Normal;
            out.HitCollider = c;
            return;
        }
        nearest = c;
        nearestHit = h;
        limit = h.Distance;
    }

    int layerMask;
    bool hitTriggers;
    std::vector<RaycastHit>* all;
    float limit;
};

// Collects the colliders within a sphere. The broadphase offers whatever touches the box around
// it, so each collider's closest point is measured as well: with radius 1, a closest point at
// offset (0.9, 0.9, 0) lies in the box, but its squared distance of 1.62 exceeds 1.
class OverlapCallback final : public btBroadphaseAabbCallback {
public:
    OverlapCallback(glm::vec3 center, float radius, int layerMask, bool hitTriggers,
                    std::vector<Collider*>& out)
        : center(center),
          radius2(radius * radius),
          layerMask(layerMask),
          hitTriggers(hitTriggers),
          out(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!(proxy->m_collisionFilterGroup & layerMask)) return true;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kBodyTag) {
            // One proxy stands for the whole body, so its colliders are measured separately and
            // only those in reach are reported.
            for (Collider* c : static_cast<const Rigidbody*>(obj->getUserPointer())->Colliders()) Test(c);
        } else if (obj->getUserIndex() == kFixedTag) {
            Test(static_cast<Collider*>(obj->getUserPointer()));
        }
        return true;
    }

private:
    void Test(Collider* c) {
        if (!AcceptCollider(c, layerMask, hitTriggers)) return;
        const glm::vec3 d = c->ClosestPoint(center) - center;
        // Squared lengths spare the root. A collider that just touches the sphere counts, so
        // radius 0 finds those whose closest point is the centre itself.
        if (glm::dot(d, d) <= radius2) out.push_back(c);
    }

    glm::vec3 center;
    float radius2;
    int layerMask;
    bool hitTriggers;
    std::vector<Collider*>& out;
};

// Triggers carry the no-response flag, both fixed ones and bodies made up of triggers alone.
bool Responds(const btCollisionObject* obj) {
    return !(obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

bool Dynamic(const btCollisionObject* obj) {
    return !obj->isStaticOrKinematicObject() && Responds(obj);
}

// Only pairs whose contacts something reads reach the narrowphase: a dynamic body against
// anything solid. Kinematic and fixed objects inside each other, and triggers, make no pair.
// Queries walk the broadphase trees, not the pairs, so they still see everything.
class ContactPairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // An installed filter callback takes the place of Bullet's own group and mask test, so the
        // test is made here. Both sides must accept each other.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        return (Dynamic(oa) && Responds(ob)) || (Dynamic(ob) && Responds(oa));
    }
};

// Bullet integrates the bodies on a list it fills as they enter the world. A body switched
// between kinematic and dynamic joins or leaves that list here and has its pairs found afresh,
// instead of leaving the world and entering it again.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void BodyTypeChanged(btRigidBody& body) {
        // The body must already carry its new type, because isStaticObject reads it. Removing
        // first keeps the body from being listed twice.
        m_nonStaticRigidBodies.remove(&body);
        if (!body.isStaticObject()) m_nonStaticRigidBodies.push_back(&body);
        // Kinematic or dynamic, the body is active now: the next step's box update files it among
        // the moving leaves, and the pair search finds what it should touch.
        m_broadphasePairCache->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(
            body.getBroadphaseHandle(), m_dispatcher1);
    }
};

// First of the world's parts, so the world's own Bullet objects come from the pool.
struct PoolInstalled {
    PoolInstalled() { BulletAllocator::Install(); }
};

// Bullet's default pools hold 4,096 contact manifolds and 4,096 pair algorithms (4.4 MB, every
// page written when the pool is made); a whole game's fights peak below 70 of each. Past these,
// Bullet takes further ones from the allocator above, so a busier scene still works.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// Members are built from top to bottom and destroyed in reverse. The world uses the dispatcher,
// broadphase, solver and config, so it has to stay below them.
struct PhysicsWorld::Impl {
    PoolInstalled pool;
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    ContactPairFilter pairFilter;
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {
    impl->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl->pairFilter);
    // Leaves the search for new pairs to the step, so adding or moving an object during a query's
    // sync does not start one.
    impl->broadphase.m_deferedcollide = true;
    impl->world.setGravity(ToBt(gravity));
    // Fixed colliders only move when their transform does; we refresh those ourselves.
    impl->world.setForceUpdateAllAabbs(false);
    // Bit b of a layer's mask says whether that layer collides with layer b.
    for (int layer = 0; layer < 32; ++layer) layerMasks[layer] = LayerMask::DefaultCollisionMask(layer);
    colliderScratch.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    if (cache.world == this) cache = {};
    // The scene removes every object before its systems; anything left is only unhooked.
    for (Joint* j : joints) {
        // Joints go first, while the bodies their constraints refer to are still in the world.
        BreakJoint(*j);
        j->world = nullptr;
        j->index = -1;
    }
    for (Rigidbody* b : bodies) {
        RemoveBodyFromNative(*b);
        b->GetTransform().RemoveWatcher(*b);
        // A collider is either in a body's list or in fixedColliders, so these are unhooked here
        // and the fixed ones in the loop below.
        for (Collider* c : b->colliders) {
            c->GetTransform().RemoveWatcher(*c);
            c->world = nullptr;
            c->body = nullptr;
            c->index = -1;
        }
        b->colliders.clear();
        b->world = nullptr;
        b->index = -1;
    }
    for (Collider* c : fixedColliders) {
        RemoveFixedFromNative(*c);
        c->GetTransform().RemoveWatcher(*c);
        c->world = nullptr;
        c->index = -1;
    }
}

// A second call for the same scene returns the world it already has.
PhysicsWorld& PhysicsWorld::Install(Scene& scene) {
    if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
    return *scene.AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Get() {
    Scene* s = Scene::Active();
    if (!s) return nullptr;
    if (cache.scene == s && cache.world) return cache.world;
    PhysicsWorld* w = s->GetSystem<PhysicsWorld>();
    // A scene without a world is not cached, so one installed later is found at the next call.
    if (w) cache = {s, w};
    return w;
}

btDiscreteDynamicsWorld& PhysicsWorld::Native() {
    return impl->world;
}
int PhysicsWorld::NativeObjectCount() const {
    return impl->world.getNumCollisionObjects();
}
int PhysicsWorld::NativeConstraintCount() const {
    return impl->world.getNumConstraints();
}

void PhysicsWorld::SetGravity(glm::vec3 value) {
    gravity = value;
    impl->world.setGravity(ToBt(value));
    for (Rigidbody* b : bodies) {
        b->ApplyBodyType();
        // A sleeping body would stay where it came to rest under the old gravity. Kinematic bodies
        // do not follow gravity and need no waking.
        if (!b->kinematic) b->body->activate(true);
    }
}

// Layers out of range collide with nothing. If layerMasks[2] is 8, then LayersCollide(2, 3) is (8
// >> 3) & 1, which is 1.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= LayerMask::LayerCount || b < 0 || b >= LayerMask::LayerCount) return false;
    return (layerMasks[a] >> b) & 1;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::LayerCount || b < 0 || b >= LayerMask::LayerCount) return;
    if (ignore) {
        // Both masks change together, so the table reads the same from either side.
        layerMasks[a] &= ~(1 << b);
        layerMasks[b] &= ~(1 << a);
    } else {
        layerMasks[a] |= 1 << b;
        layerMasks[b] |= 1 << a;
    }
    // Every object re-enters Bullet with its new mask at the next sync.
    for (Collider* c : fixedColliders) {
        // No real layer is -1, so SyncFixed sees a change of layer and adds the object again.
        // Queueing alone would not do it, as nothing else about the collider differs.
        c->syncedLayer = -1;
        QueueFixed(*c);
    }
    for (Rigidbody* b2 : bodies) {
        // A dirty body is rebuilt in full, and on its way back into Bullet FilterOf works out the
        // new mask.
        b2->dirty = true;
        QueueBody(*b2);
    }
}

// A layer out of range keeps the query bit alone: it collides with nothing but can still be found
// by rays.
int PhysicsWorld::MaskOfLayer(int layer) const {
    return (layer >= 0 && layer < LayerMask::LayerCount ? layerMasks[layer] : 0) | kQueryBit;
}

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::UseGlobal ? QueriesHitTriggers
                                                   : q == QueryTriggerInteraction::Collide;
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    if (stepping) Log::Error("Collider added during a physics step: " + c.GetGameObject()->Name());
    c.world = this;
    c.syncedLayer = -1;
    c.syncedVersion = 0;
    c.GetTransform().AddWatcher(c);
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (stepping) Log::Error("Collider removed during a physics step: " + c.GetGameObject()->Name());
    Detach(c);
    c.GetTransform().RemoveWatcher(c);
    c.world = nullptr;
}

// Climbs from the collider's own object to the root, so the nearest enabled body wins. Bodies not
// registered with this world are passed over; RemoveBody relies on that.
Rigidbody* PhysicsWorld::OwnerBodyOf(const Collider& c) const {
    for (const GameObject* g = c.GetGameObject(); g; g = g->Parent()) {
        for (const auto& comp : g->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->world == this && rb->IsActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

// Files the collider under its owner body or among the fixed ones; c.index is its slot in
// whichever list that is. Bullet learns of it at the next sync, not here.
void PhysicsWorld::Attach(Collider& c) {
    if (Rigidbody* b = OwnerBodyOf(c)) {
        c.body = b;
        c.index = static_cast<int>(b->colliders.size());
        b->colliders.push_back(&c);
        b->dirty = true;
        QueueBody(*b);
    } else {
        c.body = nullptr;
        c.index = static_cast<int>(fixedColliders.size());
        fixedColliders.push_back(&c);
        QueueFixed(c);
    }
}

void PhysicsWorld::Detach(Collider& c) {
    if (c.index < 0) return;
    if (Rigidbody* b = c.body) {
        // Out of the compound, or out of Bullet, at once: the collider may be about to free its shape.
        if (c.shape && b->body->getCollisionShape() == c.shape.get()) {
            // RebuildBody may have given the body this very shape instead of the compound. The
            // body leaves Bullet before the shape is swapped, and the dirty flag brings it back at
            // the next sync.
            RemoveBodyFromNative(*b);
            b->body->setCollisionShape(b->compound.get());
        }
        if (c.shape) b->compound->removeChildShape(c.shape.get());
        auto& list = b->colliders;
        // The last entry fills the gap: detaching A from [A, B, C] leaves [C, B], with C's index
        // now 0. If c is itself the last, it is written over itself and then dropped.
        list[c.index] = list.back();
        list[c.index]->index = c.index;
        list.pop_back();
        b->dirty = true;
        QueueBody(*b);
        c.body = nullptr;
    } else {
        // The queue holds plain pointers, so a detached collider left in it would still be visited
        // by the next sync.
        Unqueue(c);
        RemoveFixedFromNative(c);
        fixedColliders[c.index] = fixedColliders.back();
        fixedColliders[c.index]->index = c.index;
        fixedColliders.pop_back();
    }
    c.index = -1;
}

// Only marks the shape; the sync builds it, so several changes in a row cost one build. The owner
// body is rebuilt too, because its centre of mass depends on its colliders' volumes.
void PhysicsWorld::ShapeChanged(Collider& c) {
    c.shapeDirty = true;
    if (c.body) c.body->dirty = true;
    ColliderChanged(c);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    // An unattached collider needs no queueing here, since Attach queues it or its body.
    if (c.index < 0) return;
    if (c.body)
        QueueBody(*c.body);
    else
        QueueFixed(c);
}

void PhysicsWorld::QueueBody(Rigidbody& b) {
    // The flag keeps a body from being queued twice, and an index of -1 means it is not
    // registered.
    if (b.queued || b.index < 0) return;
    b.queued = true;
    bodyQueue.push_back(&b);
}

void PhysicsWorld::QueueFixed(Collider& c) {
    if (c.queued) return;
    c.queued = true;
    fixedQueue.push_back(&c);
}

void PhysicsWorld::Unqueue(Rigidbody& b) {
    if (!b.queued) return;
    b.queued = false;
    // Filling the gap with the last entry upsets the order, which does no harm: SyncTransforms
    // sorts each batch by index.
    auto it = std::find(bodyQueue.begin(), bodyQueue.end(), &b);
    if (it == bodyQueue.end()) return;
    *it = bodyQueue.back();
    bodyQueue.pop_back();
}

void PhysicsWorld::Unqueue(Collider& c) {
    if (!c.queued) return;
    c.queued = false;
    auto it = std::find(fixedQueue.begin(), fixedQueue.end(), &c);
    if (it == fixedQueue.end()) return;
    *it = fixedQueue.back();
    fixedQueue.pop_back();
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (stepping) Log::Error("Rigidbody added during a physics step: " + b.GetGameObject()->Name());
    b.world = this;
    b.index = static_cast<int>(bodies.size());
    bodies.push_back(&b);
    b.dirty = true;
    // Keeps BeforeDestroyQueue from writing this body's pose before RebuildBody has set one.
    b.hasPoses = false;
    b.GetTransform().AddWatcher(b);
    QueueBody(b);
    b.ApplyBodyType();
    // Damping is fitted to the step length. As long as no step length is known, the configured one
    // is used.
    b.ApplyDamping(lastStep > 0.f ? lastStep : Time::FixedDeltaTime());
    // Enabled colliders below that have no nearer body move into this one.
    colliderScratch.clear();
    b.GetGameObject()->GetComponentsInChildren<Collider>(colliderScratch);
    for (Collider* c : colliderScratch) {
        // Colliders that are not registered here are left out; they find their owner when they are
        // added.
        if (c->world != this || c->index < 0) continue;
        // A collider below a nearer body already has the right owner and is not disturbed.
        if (OwnerBodyOf(*c) == c->body) continue;
        Detach(*c);
        Attach(*c);
    }
    colliderScratch.clear();
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (stepping) Log::Error("Rigidbody removed during a physics step: " + b.GetGameObject()->Name());
    if (b.index < 0) return;
    // Constraints refer to the Bullet body, so they are taken away before it leaves the world.
    BreakJointsOf(b);
    RemoveBodyFromNative(b);
    Unqueue(b);
    b.GetTransform().RemoveWatcher(b);
    bodies[b.index] = bodies.back();
    bodies[b.index]->index = b.index;
    bodies.pop_back();
    b.index = -1;
    // Another body may just have taken over this one's index, so the sorting of `simulated` by
    // index may no longer hold.
    simulatedInOrder = false;
    // Must be cleared before the colliders are attached again below, or OwnerBodyOf would hand
    // them straight back to this body.
    b.world = nullptr;
    // Its colliders go to the next body up, or become fixed.
    b.body->setCollisionShape(b.compound.get());
    // Works on a copy, as Attach changes the lists that the colliders belong to.
    colliderScratch.assign(b.colliders.begin(), b.colliders.end());
    for (Collider* c : colliderScratch) {
        if (c->shape) b.compound->removeChildShape(c->shape.get());
        c->body = nullptr;
        c->index = -1;
    }
    b.colliders.clear();
    for (Collider* c : colliderScratch) Attach(*c);
    colliderScratch.clear();
    b.dirty = true;
}

void PhysicsWorld::AddJoint(Joint& j) {
    j.world = this;
    j.index = static_cast<int>(joints.size());
    joints.push_back(&j);
    jointsDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (j.index < 0) return;
    BreakJoint(j);
    joints[j.index] = joints.back();
    joints[j.index]->index = j.index;
    joints.pop_back();
    j.index = -1;
    j.world = nullptr;
}

// Takes the constraint away but leaves the joint registered, and the next sync tries to form it
// again. Bullet has to let go of the constraint before it is freed.
void PhysicsWorld::BreakJoint(Joint& j) {
    if (j.constraint) {
        impl->world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.ownBody = nullptr;
    j.connectedBody = nullptr;
    jointsDirty = true;
}

void PhysicsWorld::BreakJointsOf(Rigidbody& b) {
    for (Joint* j : joints)
        if (j->ownBody == &b || j->connectedBody == &b) BreakJoint(*j);
}

void PhysicsWorld::FormJoints() {
    // A joint that cannot form yet is passed over and does not set the flag again. It gets its
    // next chance when something else does, such as a body entering Bullet.
    jointsDirty = false;
    for (Joint* j : joints) {
        if (j->constraint || !j->IsActiveAndEnabled()) continue;
        // The joint's own side is the first body on its object that is already in Bullet.
        Rigidbody* a = nullptr;
        for (const auto& comp : j->GetGameObject()->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->world == this && rb->inWorld) {
                a = rb;
                break;
            }
        }
        Rigidbody* b = j->connected.Get();
        // Without a connected body the joint ties its own body to the world. A joint that asks for
        // one waits until that body exists and is in this world, and a body is never joined to
        // itself.
        if (!a || (j->hasConnected && !b) || (b && (b->world != this || !b->inWorld)) || a == b) continue;

        // The anchor is given in the object's space, but Bullet wants it relative to the centre of
        // mass. For an unscaled, unrotated object whose centre of mass is at (0, 1, 0), the anchor
        // (0, 3, 0) becomes the pivot (0, 2, 0).
        const glm::vec3 worldAnchor = a->GetTransform().TransformPoint(j->anchor);
        const btVector3 pivotA = a->body->getWorldTransform().inverse() * ToBt(worldAnchor);
        // Worked out once. A joint that is broken and formed again keeps its first connected
        // anchor, even if the bodies have drifted apart since.
        if (j->autoConfigure && !j->anchorResolved) {
            j->connectedAnchor = b ? b->GetTransform().InverseTransformPoint(worldAnchor) : worldAnchor;
            j->anchorResolved = true;
        }
        const glm::vec3 worldConnected =
            b ? b->GetTransform().TransformPoint(j->connectedAnchor) : j->connectedAnchor;
        const glm::vec3 pivotB =
            b ? ToGlm(b->body->getWorldTransform().inverse() * ToBt(worldConnected)) : worldConnected;

        j->constraint = j->BuildConstraint(*a->body, b ? b->body.get() : nullptr, ToGlm(pivotA), pivotB);
        // The true turns off collisions between the two linked bodies.
        impl->world.addConstraint(j->constraint.get(), true);
        j->ownBody = a;
        j->connectedBody = b;
        // A sleeping body would not respond to its new constraint.
        a->body->activate(true);
        if (b) b->body->activate(true);
    }
}

// ---- keeping Bullet in step with the scene ---------------------------------------------------

void PhysicsWorld::BuildShape(Collider& c, glm::vec3 scale) {
    // This frees the previous shape, so callers first take it out of Bullet: RebuildFixed removes
    // the object, and RebuildBody removes the body and empties its compound.
    c.shape = c.BuildShape(scale);
    // This pointer is how a ray leads from the shape it hit to the collider.
    c.shape->setUserPointer(&c);
    c.builtScale = scale;
    c.shapeDirty = false;
}

void PhysicsWorld::RemoveFixedFromNative(Collider& c) {
    if (!c.inWorld) return;
    impl->world.removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void PhysicsWorld::RebuildFixed(Collider& c) {
    RemoveFixedFromNative(c);
    const Collider::ShapeFrame f = c.Frame();
    BuildShape(c, f.Scale);
    // The Bullet object is made once and kept; later rebuilds give it a new shape, flags and pose.
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserIndex(kFixedTag);
        c.object->setUserPointer(&c);
    }
    c.object->setCollisionShape(c.shape.get());
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    c.object->setWorldTransform(ToBt(f.Position, f.Rotation));
    // With forced box updates turned off, Bullet refreshes the boxes of active objects only.
    // Asleep, this one is left to SyncFixed.
    c.object->forceActivationState(ISLAND_SLEEPING);
    const GameObject* g = c.GetGameObject();
    c.syncedLayer = g->Layer();
    c.syncedVersion = g->GetTransform().Version();
    impl->world.addCollisionObject(c.object.get(), LayerMask::Bit(c.syncedLayer), MaskOfLayer(c.syncedLayer));
    c.inWorld = true;
}

void PhysicsWorld::SyncFixed(Collider& c) {
    if (c.shapeDirty || !c.inWorld) {
        RebuildFixed(c);
        return;
    }
    const GameObject* g = c.GetGameObject();
    // Bullet takes the group and mask when an object is added, so a new layer means removing it
    // and adding it again. The pose is still checked afterwards, as both may have changed.
    if (g->Layer() != c.syncedLayer) {
        c.syncedLayer = g->Layer();
        impl->world.removeCollisionObject(c.object.get());
        impl->world.addCollisionObject(c.object.get(), LayerMask::Bit(c.syncedLayer),
                                       MaskOfLayer(c.syncedLayer));
    }
    const uint32_t version = g->GetTransform().Version();
    if (version == c.syncedVersion) return;
    c.syncedVersion = version;
    const Collider::ShapeFrame f = c.Frame();
    // Scale is built into the shape, so a new scale needs a new shape. A move or turn needs just a
    // new pose and box.
    if (!SameScale(f.Scale, c.builtScale)) {
        RebuildFixed(c);
        return;
    }
    c.object->setWorldTransform(ToBt(f.Position, f.Rotation));
    impl->world.updateSingleAabb(c.object.get());
}

// Reads the layers stored at the last sync, so RebuildBody and SyncBody refresh those before
// calling it.
void PhysicsWorld::FilterOf(const Rigidbody& b, int& group, int& mask) const {
    group = 0;
    mask = kQueryBit;
    // With no colliders to answer for, the body goes by its own object's layer.
    if (b.colliders.empty()) {
        const int layer = b.GetGameObject()->Layer();
        group = LayerMask::Bit(layer);
        mask = MaskOfLayer(layer);
        return;
    }
    // Bullet filters whole objects: a body answers for the union of its colliders' layers and
    // queries sort the children out.
    for (const Collider* c : b.colliders) {
        group |= LayerMask::Bit(c->syncedLayer);
        mask |= MaskOfLayer(c->syncedLayer);
    }
}

void PhysicsWorld::AddBodyToNative(Rigidbody& b) {
    FilterOf(b, b.group, b.mask);
    impl->world.addRigidBody(b.body.get(), b.group, b.mask);
    b.inWorld = true;
    FileSimulated(b);
    // Joints may have been waiting for this body to enter Bullet.
    jointsDirty = true;
}

void PhysicsWorld::RemoveBodyFromNative(Rigidbody& b) {
    if (!b.inWorld) return;
    impl->world.removeRigidBody(b.body.get());
    b.inWorld = false;
    FileSimulated(b);
}

// Keeps a body in `simulated` just while it is in Bullet and not kinematic. simulatedIndex is its
// slot, or -1 when it is not listed. If nothing changes, the early return spares the list a new
// sort.
void PhysicsWorld::FileSimulated(Rigidbody& b) {
    const bool simulates = b.inWorld && !b.kinematic;
    if (simulates == (b.simulatedIndex >= 0)) return;
    if (simulates) {
        b.simulatedIndex = static_cast<int>(simulated.size());
        simulated.push_back(&b);
    } else {
        simulated[b.simulatedIndex] = simulated.back();
        simulated[b.simulatedIndex]->simulatedIndex = b.simulatedIndex;
        simulated.pop_back();
        b.simulatedIndex = -1;
    }
    simulatedInOrder = false;
}

// Sorts when first asked after a change. The result is the member list itself, so a loop over it
// must not add or remove bodies.
const std::vector<Rigidbody*>& PhysicsWorld::Simulated() {
    // In body-list order, as the loops over every body went.
    if (!simulatedInOrder) {
        std::sort(simulated.begin(), simulated.end(),
                  [](const Rigidbody* a, const Rigidbody* b) { return a->index < b->index; });
        // FileSimulated removes entries by these slots, so they have to follow the sort.
        for (size_t i = 0; i < simulated.size(); ++i) simulated[i]->simulatedIndex = static_cast<int>(i);
        simulatedInOrder = true;
    }
    return simulated;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody& b) {
    if (!b.inWorld || stepping) {
        b.ApplyBodyType();
        return;
    }
    b.ApplyBodyType();
    impl->world.BodyTypeChanged(*b.body);
    FileSimulated(b);
}

// Makes the compound, centre of mass, flags and pose anew while the body is out of Bullet, then
// puts it back. SyncBody comes here for whatever it cannot patch in place.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
    if (stepping) return;
    RemoveBodyFromNative(b);
    btCompoundShape& compound = *b.compound;
    // The compound must let go of its children before BuildShape frees old shapes. Going from the
    // end means no other child has to change places.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    const Transform& t = b.GetTransform();
    const glm::vec3 objPos = t.Position();
    const glm::quat objRot = t.Rotation();
    const glm::quat inv = glm::inverse(objRot);

    // Centre of mass: volume-weighted over the solid colliders, the origin without any.
    glm::vec3 weighted(0.f);
    float volume = 0.f;
    // A body without colliders does not count as a trigger, so the flag starts false for it.
    bool allTriggers = !b.colliders.empty();
    for (Collider* c : b.colliders) {
        const Collider::ShapeFrame f = c->Frame();
        if (c->shapeDirty || !c->shape || !SameScale(f.Scale, c->builtScale)) BuildShape(*c, f.Scale);
        c->syncedLayer = c->GetGameObject()->Layer();
        c->syncedVersion = c->GetTransform().Version();
        if (c->isTrigger) continue;
        allTriggers = false;
        // The floor gives a flat shape some weight. If it is the only solid collider, its centroid
        // becomes the centre of mass instead of the origin.
        const float v = std::max(c->Volume(f.Scale), 1e-9f);
        const glm::vec3 centroid = inv * (f.Position - objPos) + inv * f.Rotation * c->LocalCentroid(f.Scale);
        weighted += centroid * v;
        volume += v;
    }
    const glm::vec3 oldCenter = b.centerOfMass;
    // Volumes of 1 at x = 0 and 3 at x = 4 give 12 / 4, a centre at x = 3.
    b.centerOfMass = volume > 0.f ? weighted / volume : glm::vec3(0.f);
    // Joint pivots live in the centre-of-mass frame: a moved centre re-forms them.
    if (glm::length(b.centerOfMass - oldCenter) > 1e-6f) BreakJointsOf(b);
    // A second loop, because child poses are relative to the finished centre of mass: with the
    // centre at x = 3, colliders at x = 0 and 4 become children at -3 and 1.
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        Collider* c = b.colliders[i];
        const Collider::ShapeFrame f = c->Frame();
        const btTransform local = ToBt(inv * (f.Position - objPos) - b.centerOfMass, inv * f.Rotation);
        compound.addChildShape(local, c->shape.get());
        // Makes the collider's index its child slot in the compound as well, which SyncBody uses
        // to move the child.
        c->index = static_cast<int>(i);
    }
    compound.recalculateLocalAabb();
    // A body of one collider on its own object, centred on it, is that collider's shape: Bullet
    // then pairs it without the compound's bookkeeping. The compound still holds the child for
    // the body's mass properties.
    b.body->setCollisionShape(&compound);
    if (b.colliders.size() == 1 && b.colliders[0]->GetGameObject() == b.GetGameObject()) {
        const btTransform& local = compound.getChildTransform(0);
        // A quaternion and its negative are the same rotation, hence fabs: W near 1 or -1 means
        // unturned.
        if (local.getOrigin().length2() < 1e-12f && std::fabs(local.getRotation().getW()) > 1.f - 1e-6f)
            b.body->setCollisionShape(b.colliders[0]->shape.get());
    }

    // The flag is cleared first, so a body that has gained a solid collider responds to contacts
    // again.
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    b.builtScale = glm::abs(t.LossyScale());
    b.ApplyBodyType();

    // A Bullet body's origin is its centre of mass. An unrotated object at (0, 5, 0) with its
    // centre at (0, 1, 0) has its body at (0, 6, 0); FixedStep subtracts the offset again.
    const btTransform pose = ToBt(objPos + objRot * b.centerOfMass, objRot);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.syncedVersion = t.Version();
    // All three poses start out equal, so interpolation does not sweep the body in from an old
    // place.
    b.prevPosition = b.currPosition = b.writtenPosition = objPos;
    b.prevRotation = b.currRotation = b.writtenRotation = objRot;
    b.hasPoses = true;
    b.dirty = false;
    // Comes last: the filter needs the layers stored above, and Bullet takes the body's box from
    // its final shape and pose.
    AddBodyToNative(b);
}

// Puts the Bullet body where game code has put the transform. The recorded poses of a simulated
// body jump along with it, so no in-between pose is drawn across the gap.
void PhysicsWorld::TeleportBody(Rigidbody& b) {
    const Transform& t = b.GetTransform();
    const glm::vec3 pos = t.Position();
    const glm::quat rot = t.Rotation();
    const btTransform pose = ToBt(pos + rot * b.centerOfMass, rot);
    b.body->setWorldTransform(pose);
    if (!b.kinematic) {
        // Kinematic bodies keep the old interpolation pose: Bullet derives their velocity from it.
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
        b.prevPosition = b.currPosition = b.writtenPosition = pos;
        b.prevRotation = b.currRotation = b.writtenRotation = rot;
    }
    impl->world.updateSingleAabb(b.body.get());
}

// Does the least that brings Bullet up to date: it patches moved children, the filter or the pose,
// and rebuilds when a shape, a scale or the set of colliders has changed.
void PhysicsWorld::SyncBody(Rigidbody& b) {
    if (b.dirty) {
        RebuildBody(b);
        return;
    }
    const GameObject* g = b.GetGameObject();
    const Transform& t = g->GetTransform();
    const glm::vec3 objPos = t.Position();
    const glm::quat objRot = t.Rotation();
    bool filterChanged = false;
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        Collider* c = b.colliders[i];
        if (c->shapeDirty) {
            RebuildBody(b);
            return;
        }
        const GameObject* cg = c->GetGameObject();
        if (cg->Layer() != c->syncedLayer) {
            c->syncedLayer = cg->Layer();
            // Only noted here, so that several changed layers cost one removal and one addition
            // after the loop.
            filterChanged = true;
        }
        // A collider on the body's own object shares its transform and cannot move against it.
        if (cg == g) continue;
        // A collider further down: it may have moved against the body or left its subtree.
        const Transform& ct = cg->GetTransform();
        if (ct.Version() == c->syncedVersion) continue;
        c->syncedVersion = ct.Version();
        if (!ct.IsChildOf(&t)) {
            // Attach finds the collider's new owner. The list being looped over has changed by
            // then, so the body is rebuilt and the loop left at once.
            Detach(*c);
            Attach(*c);
            RebuildBody(b);
            return;
        }
        const Collider::ShapeFrame f = c->Frame();
        if (!SameScale(f.Scale, c->builtScale)) {
            RebuildBody(b);
            return;
        }
        const glm::quat inv = glm::inverse(objRot);
        const glm::vec3 pos = inv * (f.Position - objPos) - b.centerOfMass;
        const glm::quat rot = inv * f.Rotation;
        // The index matches the child slot here, because a changed collider list marks the body
        // dirty and a dirty body was rebuilt above.
        const btTransform& old = b.compound->getChildTransform(c->index);
        const glm::vec3 oldPos = ToGlm(old.getOrigin());
        const glm::quat oldRot = ToGlm(old.getRotation());
        // Moving the whole body changes the versions of objects below it too, yet their relative
        // poses differ only by rounding. The tolerances keep that from touching the compound.
        if (glm::length(pos - oldPos) > 1e-5f || std::fabs(glm::dot(rot, oldRot)) < 1.f - 1e-6f) {
            b.compound->updateChildTransform(c->index, ToBt(pos, rot), true);
            if (b.inWorld) impl->world.updateSingleAabb(b.body.get());
        }
    }
    // Goes to Bullet directly, since the body is back at once and its place in `simulated` does
    // not change.
    if (filterChanged && b.inWorld) {
        impl->world.removeRigidBody(b.body.get());
        FilterOf(b, b.group, b.mask);
        impl->world.addRigidBody(b.body.get(), b.group, b.mask);
    }
    if (t.Version() == b.syncedVersion) return;
    // Stored before the checks below, so a reparented body that has not moved is not examined
    // again at the next sync.
    b.syncedVersion = t.Version();
    if (!SameScale(glm::abs(t.LossyScale()), b.builtScale)) {
        RebuildBody(b);
        return;
    }
    // Reparenting with the world pose kept is no move: the body carries on undisturbed.
    if (!b.kinematic && glm::length(t.Position() - b.writtenPosition) < 1e-5f &&
        std::fabs(glm::dot(t.Rotation(), b.writtenRotation)) > 1.f - 1e-6f)
        return;
    TeleportBody(b);
}

void PhysicsWorld::SyncTransforms() {
    if (stepping) return;
    // Bodies first: a collider that leaves a body joins the fixed list and is added below. Each
    // batch goes in list order, so Bullet sees the changes as a scan of every object would
    // make them; syncing may queue more.
    while (!bodyQueue.empty()) {
        // The swap leaves an empty queue to take up whatever this batch queues, and the outer loop
        // runs until nothing new arrives.
        bodyBatch.swap(bodyQueue);
        std::sort(bodyBatch.begin(), bodyBatch.end(),
                  [](const Rigidbody* a, const Rigidbody* b) { return a->index < b->index; });
        // Cleared for the whole batch first, so that a body can be queued again while another one
        // is syncing, as when a collider changes owner.
        for (Rigidbody* b : bodyBatch) b->queued = false;
        for (Rigidbody* b : bodyBatch) SyncBody(*b);
        bodyBatch.clear();
    }
    while (!fixedQueue.empty()) {
        fixedBatch.swap(fixedQueue);
        std::sort(fixedBatch.begin(), fixedBatch.end(),
                  [](const Collider* a, const Collider* b) { return a->index < b->index; });
        for (Collider* c : fixedBatch) c->queued = false;
        for (Collider* c : fixedBatch) SyncFixed(*c);
        fixedBatch.clear();
    }
    // Comes last, because a joint forms only between bodies that are already in Bullet.
    if (jointsDirty) FormJoints();
}

// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld::AfterUpdate() {
    // Each FixedStep takes its dt off again, and what is left over sets the blend in
    // BeforeDestroyQueue.
    accumulator += Time::DeltaTime();
}

void PhysicsWorld::FixedStep(float dt) {
    // Damping depends on the step length, so it is worked out again only when that changes.
    if (dt != lastStep) {
        lastStep = dt;
        for (Rigidbody* b : bodies) b->ApplyDamping(dt);
    }
    SyncTransforms();
    stepping = true;
    // With zero substeps allowed, Bullet advances once by exactly dt and does no interpolation of
    // its own.
    impl->world.stepSimulation(dt, 0, dt);
    stepping = false;
    accumulator -= dt;

    for (Rigidbody* b : Simulated()) {
        // Looks at the previous step's motion before the poses are shifted. For a body that stays
        // asleep both poses are equal from the next step on, and the writes stop.
        const bool wasMoving = b->prevPosition != b->currPosition || b->prevRotation != b->currRotation;
        b->prevPosition = b->currPosition;
        b->prevRotation = b->currRotation;
        if (!b->body->isActive()) {
            // Just fell asleep: one last write, the transform may show an in-between pose.
            b->moved = wasMoving;
            continue;
        }
        const btTransform& w = b->body->getWorldTransform();
        const glm::quat rot = ToGlm(w.getRotation());
        b->currRotation = rot;
        // Goes back from the centre of mass to the object's origin, undoing the offset added in
        // RebuildBody and TeleportBody.
        b->currPosition = ToGlm(w.getOrigin()) - rot * b->centerOfMass;
        b->hasPoses = true;
        b->moved = true;
        // Queries before the next step should see the new pose.
        impl->world.updateSingleAabb(b->body.get());
    }
    // After a step the transforms show the exact pose; blending is left to BeforeDestroyQueue.
    WriteBackAll(false, 1.f);
}

void PhysicsWorld::BeforeDestroyQueue() {
    const float fixed = Time::FixedDeltaTime();
    // Held between zero and one step, so the blend never runs past the newest pose.
    if (accumulator > fixed) accumulator = fixed;
    if (accumulator < 0.f) accumulator = 0.f;
    // With a step of 0.02 and 0.005 left over, alpha is 0.25: a quarter of the way from the
    // previous pose to the current one. A step of zero shows the current pose.
    const float alpha = fixed > 0.f ? accumulator / fixed : 1.f;
    for (Rigidbody* b : Simulated()) {
        // A sleeping body whose last two poses are equal already shows the right one and is not
        // written.
        b->moved =
            b->hasPoses && b->interpolation == RigidbodyInterpolation::Interpolate &&
            (b->body->isActive() || b->prevPosition != b->currPosition || b->prevRotation != b->currRotation);
    }
    WriteBackAll(true, alpha);
}

void PhysicsWorld::WriteBackAll(bool interpolated, float alpha) {
    // Game code that moved a transform since the last sync wins: the next sync teleports. Only
    // simulated bodies ever move here.
    const std::vector<Rigidbody*>& list = Simulated();
    // Decided for the whole list before the first write, because writing a body also changes the
    // version of bodies below it, which would then look moved by game code.
    for (Rigidbody* b : list) b->skipWrite = b->GetTransform().Version() != b->syncedVersion;
    auto write = [&](Rigidbody& b) {
        glm::vec3 pos = b.currPosition;
        glm::quat rot = b.currRotation;
        if (interpolated) {
            pos = glm::mix(b.prevPosition, b.currPosition, alpha);
            rot = glm::slerp(b.prevRotation, b.currRotation, alpha);
        }
        Transform& t = b.GetGameObject()->GetTransform();
        t.SetPositionAndRotation(pos, rot);
        // Marks the new version as known, so the next sync does not take this write for a
        // teleport.
        b.syncedVersion = t.Version();
        // Read back from the transform, since a pose that went through a parent's space may differ
        // by rounding. SyncBody compares against these values.
        b.writtenPosition = t.Position();
        b.writtenRotation = t.Rotation();
    };
    for (Rigidbody* b : list)
        if (b->moved && !b->skipWrite) write(*b);
    // A body written before its parent body got moved along with it: write it again.
    for (int pass = 0; pass < 8; ++pass) {
        bool again = false;
        for (Rigidbody* b : list) {
            if (!b->moved || b->skipWrite) continue;
            if (b->GetTransform().Version() == b->syncedVersion) continue;
            write(*b);
            again = true;
        }
        if (!again) break;
    }
    for (Rigidbody* b : list) b->moved = false;
}

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                           RaycastHit& hit, QueryTriggerInteraction triggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away as well as a zero direction or
    // distance.
    if (!(len > 1e-12f) || !(maxDistance > 0.f)) return false;
    SyncTransforms();
    // The direction is normalized here, so distances come out in world units whatever length the
    // caller passed.
    RayQuery q({origin, direction / len, std::min(maxDistance, kLongestRay)}, layerMask,
               HitTriggers(triggers), nullptr);
    impl->broadphase.rayTest(ToBt(origin), ToBt(origin + q.ray.dir * q.ray.reach), q);
    // On a miss the caller's hit is left as it was.
    if (!q.nearest) return false;
    hit.Distance = q.nearestHit.Distance;
    hit.Point = origin + q.ray.dir * hit.Distance;
    hit.Normal = q.nearestHit.Normal;
    hit.HitCollider = q.nearest;
    hit.HitObject = q.nearest->GetGameObject();
    hit.HitBody = q.nearest->AttachedRigidbody();
    return true;
}

int PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                             std::vector<RaycastHit>& hits, QueryTriggerInteraction triggers) {
    // Cleared before the checks, so a bad ray gives an empty list instead of the last query's
    // hits.
    hits.clear();
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.f)) return 0;
    SyncTransforms();
    RayQuery q({origin, direction / len, std::min(maxDistance, kLongestRay)}, layerMask,
               HitTriggers(triggers), &hits);
    impl->broadphase.rayTest(ToBt(origin), ToBt(origin + q.ray.dir * q.ray.reach), q);
    // The tree walk meets colliders in no order of distance.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    for (RaycastHit& h : hits) {
        h.Point = origin + q.ray.dir * h.Distance;
        h.HitObject = h.HitCollider->GetGameObject();
        h.HitBody = h.HitCollider->AttachedRigidbody();
    }
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, int layerMask,
                                std::vector<Collider*>& colliders, QueryTriggerInteraction triggers) {
    colliders.clear();
    // Turns away negative and NaN radii; zero is allowed.
    if (!(radius >= 0.f)) return 0;
    SyncTransforms();
    OverlapCallback cb(center, radius, layerMask, HitTriggers(triggers), colliders);
    // Asks for everything touching the box around the sphere; the callback then measures the real
    // distance.
    impl->broadphase.aabbTest(ToBt(center - glm::vec3(radius)), ToBt(center + glm::vec3(radius)), cb);
    return static_cast<int>(colliders.size());
}

}  // namespace lf

/*
 * Passes static physics calls on to the world that PhysicsWorld::Get finds for the active scene.
 * The world is looked up afresh on each call and never kept here, so a change of scene needs no
 * notice. Without a world the queries report nothing and empty their output lists, and the setters
 * do nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace lf {

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    // Without a world, hit keeps its old contents, so it may be read only after a true result.
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

int Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                        std::vector<RaycastHit>& hits, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) {
        hits.clear();
        return 0;
    }
    return w->RaycastAll(origin, direction, maxDistance, layerMask, hits, triggers);
}

int Physics::OverlapSphere(glm::vec3 center, float radius, int layerMask, std::vector<Collider*>& colliders,
                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) {
        colliders.clear();
        return 0;
    }
    return w->OverlapSphere(center, radius, layerMask, colliders, triggers);
}

glm::vec3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Get();
    // Gravity given to SetGravity without a world is not remembered, so this fallback stays the
    // same.
    return w ? w->Gravity() : glm::vec3(0.f, -9.81f, 0.f);
}

void Physics::SetGravity(glm::vec3 value) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetGravity(value);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->SyncTransforms();
}

}  // namespace lf

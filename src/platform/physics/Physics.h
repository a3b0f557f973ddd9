/*
 * Declares the static calls for ray and sphere queries, gravity and transform syncing, so that
 * callers need not find the world themselves.
 */
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace lf {

class Collider;

// Queries against the active scene's physics world. With no world they find nothing.
class Physics {
public:
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                        RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Earlier contents of hits are dropped, and the new ones come nearest first. The result is
    // their count.
    static int RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                          std::vector<RaycastHit>& hits,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphere(glm::vec3 center, float radius, int layerMask, std::vector<Collider*>& colliders,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static glm::vec3 Gravity();
    static void SetGravity(glm::vec3 value);
    // The queries above sync by themselves; a direct call serves code that reads Bullet's state
    // itself.
    static void SyncTransforms();
};

}  // namespace lf

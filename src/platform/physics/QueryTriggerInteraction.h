#pragma once

namespace lf {

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::QueriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace lf

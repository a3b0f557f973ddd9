#pragma once
#include "platform/core/Routine.h"
#include "platform/road/SegmentContent.h"

namespace lf {

// Stand-in for the enemy base until bases are built: the base stretch of road is driven past,
// and when the player car reaches it the base encounter counts as cleared, so the line-up goes on.
class EnemyBaseStandIn : public SegmentContent {
protected:
    void OnSegmentSpawned() override;

private:
    Routine WaitForPlayer();
};

}  // namespace lf

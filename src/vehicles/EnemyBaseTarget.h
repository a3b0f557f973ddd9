#pragma once
#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"

namespace lf {

class ShootListener;

// An enemy base on the road, as the car roster, the level flow and the drops see it (EnemyBase).
class EnemyBaseTarget : public BaseBehaviour {
public:
    virtual void BaseHitted(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gunType,
                            bool target) = 0;
    // The placer's state: the assault is over once it is Exit.
    virtual BaseState PlacerState() const = 0;
    // Re-counts the living crew after a blast; may end the assault.
    virtual void CheckBaseChars() = 0;
};

}  // namespace lf

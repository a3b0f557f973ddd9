#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "weapons/IdlePool.h"

namespace lf {

class BulletBase;
class GameObject;

// The bullets an enemy shooter, the boss or a mounted gun shows flying to the player car: only a
// visual, the damage has landed already. Landed bullets go back to the idle stack the next time
// one is fired, so a steady fight allocates nothing here.
class EnemyBullets {
public:
    // A bullet from `from` to `to` in flyTime scaled seconds, made under `parent` when none is idle.
    BulletBase* Fire(const Template<BulletBase>& link, GameObject* parent, glm::vec3 from, glm::vec3 to,
                     float flyTime);
    size_t CreatedCount() const { return idle.CreatedCount(); }
    size_t FlyingCount() const;

private:
    void Reclaim();

    IdlePool<BulletBase> idle;
    std::vector<Ref<BulletBase>> flying;
};

}  // namespace lf

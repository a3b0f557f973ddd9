#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Object.h"

namespace lf {

class ShootListener;

// What a gun wants back when its bullet arrives; parked on the bullet so the completion
// callback stays small (no allocation per shot).
struct BulletShot {
    // Who fired it; checked on arrival, since a bullet can outlive its gun.
    Ref<Component> owner;
    // Checked too: a part can be destroyed while the bullet flies.
    Ref<ShootListener> listener;
    ShootHitType type = ShootHitType::None;
    bool target = false;
};

// The flying bullet of the player's guns and of every enemy shooter. It moves in its parent's
// space with an ease-out-sine curve for `flyTime` scaled seconds, then hides and reports its
// world position. Idle bullets sit inactive in their owner's pool.
class BulletBase : public BaseBehaviour {
public:
    using Completion = std::function<void(glm::vec3 finalWorldPos)>;

    // Starts a flight from where the bullet stands now. A bullet without a parent is destroyed
    // and reports nothing.
    void OnCreateFromPool(Completion onComplete, glm::vec3 toWorldPos, float flyTimer);
    // Stops and hides the bullet.
    void OnMoveToPool();

    bool IsFlying() const { return flying; }
    float CurrentTimer() const { return currentTimer; }
    float FlyTime() const { return flyTime; }

    BulletShot Shot;

protected:
    void Update() override;

private:
    Completion onComplete;
    glm::vec3 fromLocal{0.f};
    glm::vec3 toLocal{0.f};
    float currentTimer = 0.f;
    float flyTime = 0.f;
    bool flying = false;
};

}  // namespace lf

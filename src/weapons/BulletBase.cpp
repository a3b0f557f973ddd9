/*
 * Flies a bullet from where it stands to a target, then deactivates it and reports its final world
 * position. OnCreateFromPool sets up a flight and Update carries it out, doing nothing unless the
 * flying flag is set.
 */
#include "weapons/BulletBase.h"

#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace lf {

void BulletBase::OnCreateFromPool(Completion done, glm::vec3 toWorldPos, float flyTimer) {
    flyTime = flyTimer;
    GameObject* go = GetGameObject();
    go->SetActive(true);
    flying = false;
    onComplete = nullptr;
    Transform& t = GetTransform();
    // A target at the bullet's own position gives no direction to look in.
    if (glm::length(toWorldPos - t.Position()) > 1e-5f) t.LookAt(toWorldPos);
    Transform* parent = t.Parent();
    if (!parent) {
        // Its owner is gone: nobody is left to hear about the hit.
        GameObject::Destroy(go);
        return;
    }
    onComplete = std::move(done);
    fromLocal = t.LocalPosition();
    // Both ends are in the parent's space, so the path moves along with the parent.
    toLocal = parent->InverseTransformPoint(toWorldPos);
    currentTimer = 0.f;
    flying = true;
    // With no flight time the bullet jumps there now, but the callback waits for the next Update.
    if (flyTime <= 0.f) t.SetLocalPosition(toLocal);
}

void BulletBase::OnMoveToPool() {
    flying = false;
    GetGameObject()->SetActive(false);
}

void BulletBase::Update() {
    if (!flying) return;
    Transform& t = GetTransform();
    if (currentTimer < flyTime) {
        currentTimer += Time::DeltaTime();
        const float k = flyTime > 0.f ? std::min(currentTimer / flyTime, 1.f) : 1.f;
        // The quarter sine starts fast and slows down: at half time, k = 0.5 is already about 0.71
        // of the way.
        t.SetLocalPosition(glm::mix(fromLocal, toLocal, std::sin(k * 1.57079632679f)));
        if (currentTimer < flyTime) return;
    }
    const glm::vec3 finalPos = t.Position();
    OnMoveToPool();
    // Moved out first: the callback may launch this bullet again.
    Completion call = std::move(onComplete);
    onComplete = nullptr;
    if (call) call(finalPos);
}

}  // namespace lf

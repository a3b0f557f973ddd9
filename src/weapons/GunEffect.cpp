#include "weapons/GunEffect.h"

#include <utility>

#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace lf {

void GunEffect::FindSystems() {
    if (systemsFound) return;
    systemsFound = true;
    if (PSystems.empty()) GetGameObject()->GetComponentsInChildren<ParticleSystem>(PSystems, true);
}

void GunEffect::OnCreateFromPool(Completion done) {
    GetGameObject()->SetActive(true);
    FindSystems();
    for (ParticleSystem* ps : PSystems) {
        if (!ps) continue;
        ps->Clear();
        ps->Play();
    }
    onComplete = std::move(done);
    currentTimer = 0.f;
    if (!GetGameObject()->ActiveInHierarchy()) {
        // Under a hidden parent nothing would ever tick it: hand it back at once.
        playing = false;
        Completion call = std::move(onComplete);
        onComplete = nullptr;
        if (call) call();
        return;
    }
    playing = true;
}

void GunEffect::OnMoveToPool() {
    playing = false;
    GetGameObject()->SetActive(false);
}

void GunEffect::Update() {
    if (!playing) return;
    currentTimer += Time::DeltaTime();
    if (currentTimer < lifeTime) return;
    // Taken before hiding (a disable drops it); the callback may start this effect again.
    Completion call = std::move(onComplete);
    onComplete = nullptr;
    OnMoveToPool();
    if (call) call();
}

void GunEffect::OnDisable() {
    playing = false;
    onComplete = nullptr;
}

}  // namespace lf

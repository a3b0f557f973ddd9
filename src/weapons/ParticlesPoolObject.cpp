#include "weapons/ParticlesPoolObject.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace lf {

const std::vector<ParticleSystem*>& ParticlesPoolObject::PSystems() {
    if (!looked) {
        GetGameObject()->GetComponentsInChildren(_pSystems, true);
        looked = true;
    }
    return _pSystems;
}

void ParticlesPoolObject::OnCreateFromPool(Completion done) {
    GetGameObject()->SetActive(true);
    for (ParticleSystem* ps : PSystems()) {
        ps->Clear();
        ps->Play();
    }
    living = false;
    onComplete = nullptr;
    if (!GetGameObject()->ActiveInHierarchy()) {
        // Nothing would ever step it: straight back to the pool.
        if (done) done();
        return;
    }
    onComplete = std::move(done);
    currentTimer = 0.f;
    living = true;
}

void ParticlesPoolObject::OnMoveToPool() {
    GetGameObject()->SetActive(false);
}

void ParticlesPoolObject::Update() {
    if (!living) return;
    if (currentTimer < lifeTime) {
        currentTimer += Time::DeltaTime();
        return;
    }
    living = false;
    // Moved out first: the owner may start this effect again from the callback.
    Completion call = std::move(onComplete);
    onComplete = nullptr;
    OnMoveToPool();
    if (call) call();
}

void ParticlesPoolObject::OnDisable() {
    // A life cut short is not reported: the owner does not get this one back.
    living = false;
    onComplete = nullptr;
}

}  // namespace lf

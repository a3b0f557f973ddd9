#pragma once
#include <functional>
#include <vector>

#include "platform/core/BaseBehaviour.h"

namespace lf {

class ParticleSystem;

// A pooled particle effect: started by its owner, it plays for lifeTime scaled seconds, hides
// itself and tells the owner, which pushes it back onto its stack of idle effects. An effect that
// is switched off before its time is up never reports back.
class ParticlesPoolObject : public BaseBehaviour {
public:
    using Completion = std::function<void()>;

    // Set in the effect template.
    float lifeTime = 1.f;

    // Shows and restarts every particle system; onComplete runs when the lifetime is over, or at
    // once when the object is not active in the scene.
    void OnCreateFromPool(Completion onComplete);
    // Hides the effect.
    void OnMoveToPool();

    // The particle systems of the object and its children, inactive ones included.
    const std::vector<ParticleSystem*>& PSystems();
    float CurrentTimer() const { return currentTimer; }
    bool IsLiving() const { return living; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> _pSystems;
    Completion onComplete;
    float currentTimer = 0.f;
    bool living = false;
    bool looked = false;
};

}  // namespace lf

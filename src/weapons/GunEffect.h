#pragma once
#include <functional>
#include <vector>

#include "platform/core/BaseBehaviour.h"

namespace lf {

class ParticleSystem;

// A pooled one-shot effect of the guns (muzzle flash, rocket blast): plays its particle systems,
// hides itself after `lifeTime` scaled seconds and hands itself back through the callback.
// A disabled effect never reports back (its owner just builds another one when it needs it).
class GunEffect : public BaseBehaviour {
public:
    using Completion = std::function<void()>;

    // Scene-set.
    float lifeTime = 0.5f;
    // Scene-set; when left empty, the systems under the object are found on first use.
    std::vector<ParticleSystem*> PSystems;

    void OnCreateFromPool(Completion onComplete);
    void OnMoveToPool();
    bool IsPlaying() const { return playing; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void FindSystems();

    Completion onComplete;
    float currentTimer = 0.f;
    bool playing = false;
    bool systemsFound = false;
};

}  // namespace lf

#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

class GameObject;
class ParticleSystem;

// The reward chest of the congratulations screen (after a boss, and after the tutorial), and the
// money case of a bonus level: opening swings its lid up and lets out a burst of sparkles.
class BossChest : public BaseBehaviour {
public:
    static constexpr float LidOpenAngle = -105.f;  // degrees about the hinge (local x)
    static constexpr float OpenSeconds = 0.45f;

    // Set by the template.
    GameObject* lid = nullptr;         // turns about its local x
    ParticleSystem* burst = nullptr;   // optional
    GameObject* insideGlow = nullptr;  // shown once open, optional

    void OpenChest();
    bool IsOpened() const { return opened; }

private:
    bool opened = false;
};

}  // namespace lf

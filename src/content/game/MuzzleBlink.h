#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

class GameObject;

// The flash of an enemy gun's muzzle: the gun shows the muzzle it fires from and keeps it shown
// until the next shot, so the flash under it shows for a blink and then goes out.
class MuzzleBlink : public BaseBehaviour {
public:
    static constexpr float BlinkSeconds = 0.07f;

    GameObject* flash = nullptr;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float shown = 0.f;
};

}  // namespace lf

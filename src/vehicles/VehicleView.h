#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

struct CarHealth;

// The visible body of a vehicle as its controller sees it: health, visibility, animation speed.
// The car views with parts, drops and crews build on this.
class VehicleView : public BaseBehaviour {
public:
    // Called once by the controller right after the view was created.
    virtual void OnCarCreated(const CarHealth& config) = 0;
    virtual bool IsCarDestroyed() const = 0;
    virtual float FullCarHp() const = 0;
    virtual float CurrentCarHP() const = 0;

    virtual void SetViewVisible(bool visible) { GetGameObject()->SetActive(visible); }
    virtual void UpdateCharAnimations() {}
    // The animator's "AnimSpeed": follow speed over run speed.
    virtual void SetAnimSpeed(float /*speed*/) {}
    // Kills the tweens of the view's object.
    virtual void CancelTweens();
    // Before the view is destroyed with its vehicle.
    virtual void CleanCarView() {}
};

}  // namespace lf

#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

// Makes its collider shootable and keeps how much it can take. The owner of the listener (a car,
// a bike group, a base) applies the damage; the listener only holds health and multipliers.
class ShootListener : public BaseBehaviour {
public:
    float CurrentHp = 0.f;

    // How much of a hit on this listener the whole vehicle takes (remote "HitMPPart").
    virtual float HitMPPart() const;
    virtual void SetListenerHP(float partHp) { CurrentHp = partHp; }
    virtual void OnShotHitted(float damage) { CurrentHp -= damage; }
    // When the owning view is cleaned.
    virtual void CleanListener() {}

    // Vehicle damage factors for hits on a helmeted character (remote values).
    float HitMPChar() const;
    float HitMPCharHead() const;
};

}  // namespace lf

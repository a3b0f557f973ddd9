#pragma once
#include "crews/ShootListener.h"
#include "platform/core/Object.h"

namespace lf {

class CarDriverBase;

// The body or head collider of a character. Its health lives in the character's config; the
// owner reads Driver and IsHead and hands the hit to the character.
class ShootDriverListener : public ShootListener {
public:
    // Set in the scene.
    Ref<CarDriverBase> driver;
    bool isHead = false;

    CarDriverBase* Driver() const { return driver.Get(); }
    bool IsHead() const { return isHead; }
    // What the vehicle takes for a hit of gunDamage on this character: a helmet turns the hit into
    // vehicle damage (HitMPCharHead or HitMPChar), a bare character takes it all itself.
    float CarDamageFor(float gunDamage) const;
};

}  // namespace lf

/*
 * Works out how much of a hit on a character passes to its vehicle: nothing without a driver or a
 * helmet.
 */
#include "crews/ShootDriverListener.h"

#include "crews/CarDriverBase.h"

namespace lf {

float ShootDriverListener::CarDamageFor(float gunDamage) const {
    const CarDriverBase* d = driver.Get();
    if (!d || !d->IsHelmetOn()) return 0.f;
    return gunDamage * (isHead ? HitMPCharHead() : HitMPChar());
}

}  // namespace lf

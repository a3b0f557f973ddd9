#include "crews/ShootGasCanListener.h"

namespace lf {

// One accepted hit always empties it; the owner then launches the drop.
void ShootGasCanListener::SetListenerHP(float /*partHp*/) {
    CurrentHp = 1.f;
}

void ShootGasCanListener::OnShotHitted(float damage) {
    // Still covered: the shot hits the cover, not the drop.
    if (ShootListener* cover = waitForDestroy.Get(); cover && cover->CurrentHp > 0.f) return;
    ShootCarPartListener::OnShotHitted(damage);
}

}  // namespace lf

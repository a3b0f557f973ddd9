#include "crews/ShootMoneyBoxListener.h"

namespace lf {

// One accepted hit always empties it; the owner then launches the drop.
void ShootMoneyBoxListener::SetListenerHP(float /*partHp*/) {
    CurrentHp = 1.f;
}

void ShootMoneyBoxListener::OnShotHitted(float damage) {
    // Still covered: the shot hits the cover, not the drop.
    if (ShootListener* cover = waitForDestroy.Get(); cover && cover->CurrentHp > 0.f) return;
    ShootCarPartListener::OnShotHitted(damage);
}

}  // namespace lf

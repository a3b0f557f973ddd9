/*
 * Switches muzzle objects on and off so that each shot shows the next one in the ring.
 */
#include "crews/MuzzleCycle.h"

#include "platform/core/GameObject.h"

namespace lf {

namespace {

void Show(Transform* t, bool shown) {
    if (t) t->GetGameObject()->SetActive(shown);
}

}  // namespace

void MuzzleCycle::HideAll() {
    for (Transform* t : shootPoses) Show(t, false);
}

Transform* MuzzleCycle::Next() {
    if (shootPoses.empty()) return nullptr;
    const int count = static_cast<int>(shootPoses.size());
    // The index and the list are both public, so an index out of range goes back to 0 before use.
    if (currentShotIndex < 0 || currentShotIndex >= count) currentShotIndex = 0;
    Show(shootPoses[currentShotIndex], false);
    currentShotIndex = (currentShotIndex + 1) % count;
    Transform* next = shootPoses[currentShotIndex];
    Show(next, true);
    return next;
}

}  // namespace lf

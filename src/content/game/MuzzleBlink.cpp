/*
 * Lights the flash each time the object is enabled and hides it once BlinkSeconds of frame time
 * have passed.
 */
#include "content/game/MuzzleBlink.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace lf {

void MuzzleBlink::OnEnable() {
    shown = 0.f;
    if (flash) flash->SetActive(true);
}

void MuzzleBlink::Update() {
    if (!flash || !flash->ActiveSelf()) return;
    shown += Time::DeltaTime();
    if (shown >= BlinkSeconds) flash->SetActive(false);
}

}  // namespace lf

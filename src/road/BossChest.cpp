/*
 * Plays the chest opening once: opened is set first and not cleared here, so later calls return at
 * once.
 */
#include "road/BossChest.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenService.h"

namespace lf {

void BossChest::OpenChest() {
    if (opened) return;
    opened = true;
    if (lid) {
        // A tween still running on the lid would compete with this one.
        TweenService::Get().KillTweensOf(lid);
        TweenService::Get()
            .LocalRotate(lid, {LidOpenAngle, 0.f, 0.f}, OpenSeconds)
            .SetEase(Ease::OutBack)
            .SetUpdate(true);
    }
    if (insideGlow) insideGlow->SetActive(true);
    if (burst) burst->Play();
}

}  // namespace lf

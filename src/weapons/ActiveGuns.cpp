/*
 * Fills the strip's slots from the boosters the player holds and slides the strip when firing
 * switches on or off. UpdateCurrentGuns rebuilds every slot from the player's data, while
 * OnNewGunAdded touches a single one. The rebuild and the slide both write the position of
 * slotsRoot, so each kills the tweens running on it first.
 */
#include "weapons/ActiveGuns.h"

#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/PlayerInputManager.h"
#include "weapons/ActiveGunSlot.h"
#include "weapons/BoostersManager.h"
#include "weapons/GunsManager.h"

namespace lf {

void ActiveGuns::OnEnable() {
    shootActivated = PlayerInputManager::OnShootActivated.Subscribe([this](bool active) { OnShootActivated(active); });
}

void ActiveGuns::OnDisable() {
    shootActivated.Reset();
}

ActiveGunSlot* ActiveGuns::FindSlot(BoosterType boosterType) const {
    for (ActiveGunSlot* slot : _slots)
        if (slot && !slot->IsSocketEmpty() && slot->HeldBooster() == boosterType) return slot;
    return nullptr;
}

void ActiveGuns::UpdateCurrentGuns() {
    if (slotsRoot) {
        // A slide still running would move the strip again after the reset below.
        TweenService::Get().KillTweensOf(slotsRoot->GetGameObject());
        slotsRoot->SetAnchoredPosition3D(glm::vec3(0.f));
    }
    // ShowRoot(false) alone would leave the old configs in unused slots, which would then still
    // answer events for those guns.
    for (ActiveGunSlot* slot : _slots)
        if (slot) slot->CleanSocket();

    PlayerManager* pm = PlayerManager::Instance();
    BoostersManager* boosters = BoostersManager::Instance();
    GunsManager* guns = GunsManager::Instance();
    size_t next = 0;
    if (pm && boosters && guns) {
        for (const auto& [type, count] : pm->CurrentData().currentBoosters) {
            if (next >= _slots.size()) break;
            const BoosterConfig* cfg = boosters->GetBoosterConfigByType(type);
            // Skipped boosters leave no gap, since next advances only after both look-ups succeed:
            // if the first booster grants no gun and the second does, the second takes slot 0.
            if (!cfg || cfg->gunType == GunType::None) continue;
            const GunConfig* gun = guns->GetGunConfigByType(cfg->gunType);
            if (!gun) continue;
            if (ActiveGunSlot* slot = _slots[next++]) {
                slot->ShowRoot(true);
                slot->SetGunData(*cfg, *gun, count);
            }
        }
    }
    // With a manager missing, next is still 0 and the whole strip shows as empty.
    for (size_t i = next; i < _slots.size(); ++i)
        if (_slots[i]) _slots[i]->ShowRoot(false);
}

void ActiveGuns::OnNewGunAdded(BoosterType boosterType, int clipSize) {
    BoostersManager* boosters = BoostersManager::Instance();
    GunsManager* guns = GunsManager::Instance();
    const BoosterConfig* cfg = boosters ? boosters->GetBoosterConfigByType(boosterType) : nullptr;
    const GunConfig* gun = cfg && guns ? guns->GetGunConfigByType(cfg->gunType) : nullptr;
    if (!cfg || !gun) return;
    // A booster already in the strip refreshes its own slot instead of using up another.
    ActiveGunSlot* slot = FindSlot(boosterType);
    if (!slot) {
        for (ActiveGunSlot* s : _slots) {
            if (s && s->IsSocketEmpty()) {
                slot = s;
                // This also marks the slot as taken; without it the next new gun would land here
                // too.
                slot->ShowRoot(true);
                break;
            }
        }
    }
    // Every slot taken: the gun is still on the car, just not in the strip.
    if (slot) slot->SetGunData(*cfg, *gun, clipSize);
}

void ActiveGuns::NewGunSelected(GunType gunType) {
    for (ActiveGunSlot* slot : _slots)
        if (slot) slot->CheckSelection(gunType);
}

void ActiveGuns::OnShootActivated(bool active) {
    if (!slotsRoot) return;
    TweenService& tweens = TweenService::Get();
    // Otherwise quick switching would leave two tweens pulling y towards different targets.
    tweens.KillTweensOf(slotsRoot->GetGameObject());
    // The rect's anchored y; unscaled, so the strip moves at normal speed in slow motion.
    Ref<RectTransform> rect(slotsRoot);
    // The slide starts from the present y, so a reversal at -40 glides back to 0 from there. Only
    // y is animated; x is read afresh at each step.
    tweens.To([rect] { return rect ? rect->AnchoredPosition().y : 0.f; },
              [rect](float y) {
                  if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
              },
              active ? ShootingOffset : 0.f, SlideSeconds)
        .SetEase(Ease::InOutSine)
        .SetUpdate(true)
        .SetTarget(slotsRoot->GetGameObject());
}

}  // namespace lf

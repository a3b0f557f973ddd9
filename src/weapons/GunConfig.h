#pragma once
#include "core/GameEnums.h"

namespace lf {

// Tuning of one player gun; also the element of the remote "GunsConfig" list. The catalogue
// hands out one shared record per type: the player's gun of that type uses it as its live
// config, so clipSize/clipLeft change at run time.
struct GunConfig {
    GunType type = GunType::None;
    float damage = 0.f;
    // Explosive hits; a hit deals max(damage, blowDamage).
    float blowDamage = 0.f;
    // Seconds between two shots.
    float shotCD = 0.f;
    // Flight time of a bullet in seconds (a duration despite the name).
    float shotFlySpeed = 0.f;
    // Replaced at run time by the booster's count.
    int clipSize = 0;
    // Run-time state.
    int clipLeft = 0;
    // Seconds of reload after the clip is emptied.
    float reloadCD = 0.f;
    // Seconds between touching the screen and the first shot.
    float shotDelay = 0.f;

    float HitDamage() const { return damage > blowDamage ? damage : blowDamage; }
};

template <class V>
void Describe(GunConfig& r, V& v) {
    v("type", r.type);
    v("damage", r.damage);
    v("blowDamage", r.blowDamage);
    v("shotCD", r.shotCD);
    v("shotFlySpeed", r.shotFlySpeed);
    v("clipSize", r.clipSize);
    v("clipLeft", r.clipLeft);
    v("reloadCD", r.reloadCD);
    v("shotDelay", r.shotDelay);
}

}  // namespace lf

/*
 * Holds the tuning values of one vehicle type and lists them under string keys for a visitor.
 */
#pragma once
#include "core/GameEnums.h"

namespace lf {

// Tuning of one vehicle type: health, its guns, its pushes and the crew riding on it.
struct CarHealth {
    CarType type = CarType::None;
    int maxHp = 0;
    float gunDamage = 0.f;
    float gunShootCdMin = 0.f;
    float gunShootCdMax = 0.f;
    float pushDamage = 0.f;
    // CarManager's fallback record sets only maxHp, gunDamage and pushDamage, so these defaults
    // apply there as they stand.
    float pushMinCd = 1.f;
    float pushMaxCd = 2.f;
    float charHealth = 20.f;
    float charShootDamage = 1.f;
    float charShootCdMin = 1.f;
    float charShootCdMax = 3.f;
    float carPartHP = 0.f;
};

// Fields are passed by reference, so a visitor can fill the record as well as read it. A new field
// stays unknown to visitors until it is listed here.
template <class V>
void Describe(CarHealth& r, V& v) {
    v("type", r.type);
    v("maxHp", r.maxHp);
    v("gunDamage", r.gunDamage);
    v("gunShootCdMin", r.gunShootCdMin);
    v("gunShootCdMax", r.gunShootCdMax);
    v("pushDamage", r.pushDamage);
    v("pushMinCd", r.pushMinCd);
    v("pushMaxCd", r.pushMaxCd);
    v("charHealth", r.charHealth);
    v("charShootDamage", r.charShootDamage);
    v("charShootCdMin", r.charShootCdMin);
    v("charShootCdMax", r.charShootCdMax);
    v("carPartHP", r.carPartHP);
}

}  // namespace lf

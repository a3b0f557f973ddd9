/*
 * Gathers combat figures for a level from two sources. Kills arrive through an event as they
 * happen, while Watch polls the rest each frame from the car manager and the current enemy's view.
 * Reset has to run at the start of a level to set the hit baseline.
 */
#include "content/autoplay/CombatTally.h"

#include "crews/CarDriverBigBoss.h"
#include "crews/CarViewBase.h"
#include "crews/CharacterSocketGun.h"
#include "crews/EnemyCarGunTurret.h"
#include "road/FakeDropGasCan.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"

namespace lf {

// The handler holds this object's address, which is why the class can't be copied.
CombatTally::CombatTally() {
    killed = CarDriverBase::OnCharacterKilled.Subscribe([this](AnimationType kind) {
        ++kills;
        if (kind == AnimationType::BigBoss) ++bossKills;
    });
}

int CombatTally::HitsSoFar() {
    const CarManager* cars = CarManager::Instance();
    return cars ? cars->PlayerHitsLanded() : 0;
}

void CombatTally::Reset() {
    hits = kills = bossKills = bossBursts = mountShots = gasCans = 0;
    hitsAtStart = HitsSoFar();
    view.Reset();
    last = {};
}

CombatTally::Seen CombatTally::Count(const CarViewBase& v) {
    Seen s;
    for (CarDriverBase* c : v.GeneratedChars()) {
        if (auto* boss = dynamic_cast<CarDriverBigBoss*>(c)) s.bursts += boss->BurstsFired();
        // The null test has to come before CurrentSocket is read; the cast above accepts null by
        // itself.
        if (auto* socket = c ? dynamic_cast<CharacterSocketGun*>(c->CurrentSocket.Get()) : nullptr)
            s.mountShots += socket->fire.ShotsFired();
    }
    for (EnemyCarGunBase* g : v.carGuns)
        if (auto* turret = dynamic_cast<EnemyCarGunTurret*>(g)) s.mountShots += turret->fire.ShotsFired();
    for (const CarParts& p : v.CurrentParts())
        if (auto* can = dynamic_cast<const FakeDropGasCan*>(p.drop); can && can->Blown()) ++s.gasCans;
    return s;
}

void CombatTally::Watch(CarBase* enemy) {
    // A rebuilt scene has a new roster counting from 0.
    const int sofar = HitsSoFar();
    if (sofar < hitsAtStart) hitsAtStart = 0;
    // Assigned, not added: a start of 12 and a current 15 give 3.
    hits = sofar - hitsAtStart;
    // Every view of a bike group counts; the first one carries what a car would.
    CarViewBase* now = nullptr;
    // A failed cast sets `now` back to null, so it stays null when no view fits.
    if (enemy)
        for (VehicleView* v : enemy->CurrentCarView)
            if ((now = dynamic_cast<CarViewBase*>(v))) break;
    if (now != view.Get()) {
        view = now;
        last = {};
    }
    if (!now) return;
    const Seen s = Count(*now);
    // Adds just the growth since the last frame; a newly seen view adds its whole count.
    bossBursts += s.bursts - last.bursts;
    mountShots += s.mountShots - last.mountShots;
    gasCans += s.gasCans - last.gasCans;
    last = s;
}

}  // namespace lf

/*
 * Turns the running counts of an enemy base into totals for the level. Watch runs each frame,
 * takes a fresh snapshot through Count and adds the difference from the previous one. A base
 * passes from waiting to counting to done, and a different base, or a Reset, starts that over.
 */
#include "content/autoplay/BaseTally.h"

#include "crews/CarDriverBase.h"
#include "platform/core/GameObject.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootMoneyBoxListener.h"
#include "road/EnemyBase.h"
#include "road/EnemyBasePlacer.h"
#include "road/FakeDrop.h"
#include "road/FakeDropEnemyBaseGasCan.h"

namespace lf {

void BaseTally::Reset() {
    totals = {};
    base.Reset();
    last = {};
    phase = Phase::Waiting;
}

BaseTally::Seen BaseTally::Count(const EnemyBase& b) {
    Seen s;
    for (const CarDriverBase* c : b.GeneratedChars()) {
        ++s.crew;
        // A null entry still counts as crew, but not as killed.
        s.kills += c && c->IsDead();
    }
    s.hits = b.HitsTaken();
    for (const BaseParts& p : b._currentParts) {
        if (auto* can = dynamic_cast<const FakeDropEnemyBaseGasCan*>(p.drop)) {
            s.gasCans += can->Blowed();
            s.chained += can->Chained();
            s.blastKills += can->BlastKills();
            // Gas cans end here, so they are not counted again as parts or cash boxes.
            continue;
        }
        if (!p.drop || !p.drop->Droped()) continue;
        if (dynamic_cast<const ShootMoneyBoxListener*>(p.partShootListener))
            ++s.cashBoxes;
        else
            ++s.partsDown;
    }
    return s;
}

void BaseTally::Watch(EnemyBase* now, bool fighting, float health) {
    if (now != base.Get()) {
        base = now;
        last = {};
        phase = Phase::Waiting;
    }
    if (!now) return;
    if (phase == Phase::Waiting) {
        const GameObject* go = now->GetGameObject();
        // A base already leaving is not picked up, so it adds nothing to met.
        if (!fighting || !go->ActiveInHierarchy() || now->PlacerState() == BaseState::Exit) return;
        phase = Phase::Counting;
        ++totals.met;
        totals.healthIn = health;
    }
    if (phase != Phase::Counting) return;
    const Seen s = Count(*now);
    // Snapshots of 3 and then 5 crew add 3 and then 2, which makes 5 in all.
    totals.crew += s.crew - last.crew;
    totals.kills += s.kills - last.kills;
    totals.hits += s.hits - last.hits;
    totals.partsDown += s.partsDown - last.partsDown;
    totals.gasCans += s.gasCans - last.gasCans;
    totals.chained += s.chained - last.chained;
    totals.blastKills += s.blastKills - last.blastKills;
    totals.cashBoxes += s.cashBoxes - last.cashBoxes;
    totals.healthOut = health;
    last = s;
    // Checked after the counts, so changes seen on the exit frame are still included.
    if (now->PlacerState() == BaseState::Exit) {
        phase = Phase::Done;
        const EnemyBasePlacer* placer = now->PlacerLink;
        if (placer && placer->ExitWithDelay)
            ++totals.cleared;
        else
            ++totals.passed;
    }
}

}  // namespace lf

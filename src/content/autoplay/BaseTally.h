#pragma once
#include "content/autoplay/AutoplayReport.h"
#include "platform/core/Object.h"

namespace lf {

class EnemyBase;

// What happened at the enemy bases of a level, read off the roster's current base each frame.
// A base counts from when it is fought on the road: the last level's, still the roster's
// current base, waits off the road and counts nothing.
class BaseTally {
public:
    void Reset();
    // fighting: the level's current encounter is a base. health: the player's health fraction.
    void Watch(EnemyBase* base, bool fighting, float health);
    void Fill(AutoplayReport::Level& level) const { level.bases = totals; }

private:
    struct Seen {
        int crew = 0;
        int kills = 0;
        int hits = 0;
        int partsDown = 0;
        int gasCans = 0;
        int chained = 0;
        int blastKills = 0;
        int cashBoxes = 0;
    };
    static Seen Count(const EnemyBase& base);

    AutoplayReport::Level::Bases totals;
    Ref<EnemyBase> base;
    Seen last;
    enum class Phase { Waiting, Counting, Done } phase = Phase::Waiting;
};

}  // namespace lf

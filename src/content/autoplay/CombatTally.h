#pragma once
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace lf {

class CarBase;
class CarViewBase;

// What the fight did during a level: the player's hits and kills, and, read off the current
// enemy each frame, the boss's bursts, the shots of mounted guns and turrets, gas cans gone off.
class CombatTally {
public:
    int hits = 0;
    int kills = 0;
    int bossKills = 0;
    int bossBursts = 0;
    int mountShots = 0;
    int gasCans = 0;

    CombatTally();
    CombatTally(const CombatTally&) = delete;
    CombatTally& operator=(const CombatTally&) = delete;
    void Reset();
    void Watch(CarBase* enemy);

private:
    struct Seen {
        int bursts = 0;
        int mountShots = 0;
        int gasCans = 0;
    };
    static Seen Count(const CarViewBase& view);

    static int HitsSoFar();

    Subscription killed;
    Ref<CarViewBase> view;
    Seen last;
    int hitsAtStart = 0;
};

}  // namespace lf

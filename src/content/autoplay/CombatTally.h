#pragma once
#include "platform/core/Object.h"

namespace lf {

class CarBase;
class CarViewBase;

// What the enemy's guns and drops did during a level, read off the current enemy each frame:
// the boss's bursts, the shots of mounted guns and turrets, gas cans gone off.
class CombatTally {
public:
    int bossBursts = 0;
    int mountShots = 0;
    int gasCans = 0;

    void Reset();
    void Watch(CarBase* enemy);

private:
    struct Seen {
        int bursts = 0;
        int mountShots = 0;
        int gasCans = 0;
    };
    static Seen Count(const CarViewBase& view);

    Ref<CarViewBase> view;
    Seen last;
};

}  // namespace lf

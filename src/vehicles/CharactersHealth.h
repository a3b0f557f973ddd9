#pragma once
#include "core/GameEnums.h"

namespace lf {

// Tuning of one character kind: its health and how often, from which level, it rides along.
struct CharactersHealth {
    AnimationType type = AnimationType::None;
    float charHealth = 20.f;
    float rollChance = 30.f;  // percent
    int levelOpen = 1;
};

template <class V>
void Describe(CharactersHealth& r, V& v) {
    v("type", r.type);
    v("charHealth", r.charHealth);
    v("rollChance", r.rollChance);
    v("levelOpen", r.levelOpen);
}

}  // namespace lf

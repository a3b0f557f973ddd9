#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace lf {

// assets/tuning/roster.json: who can be the boss or the collector, and the display names.
struct RosterTuning {
    std::vector<CarType> randomBosses;
    std::vector<CarType> randomCollectors;
    std::vector<std::string> botNames;
    std::vector<std::string> botTeamNames;
    std::vector<std::string> botBasesNames;
};

template <class V>
void Describe(RosterTuning& r, V& v) {
    v("randomBosses", r.randomBosses);
    v("randomCollectors", r.randomCollectors);
    v("botNames", r.botNames);
    v("botTeamNames", r.botTeamNames);
    v("botBasesNames", r.botBasesNames);
}

}  // namespace lf

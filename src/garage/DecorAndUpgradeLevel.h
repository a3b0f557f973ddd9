#pragma once
#include <string>

namespace lf {

// The upgrade level of one part (0 = not upgraded). Stored under "UPGRADED_DECOR".
struct DecorAndUpgradeLevel {
    std::string decorName;
    int currentLevel = 0;
};

template <class V>
void Describe(DecorAndUpgradeLevel& r, V& v) {
    v("decorName", r.decorName);
    v("currentLevel", r.currentLevel);
}

}  // namespace lf

#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace lf {

// One booster of the catalogue (also the element of the remote "BoostersConfig" list): what it
// grants and the amounts that can be offered, smallest first — percent of the cap for health and
// armor, coins for money, shots for a gun.
struct BoosterConfig {
    std::string boosterName;
    std::string boosterLocKey;
    BoosterType type = BoosterType::None;
    GunType gunType = GunType::None;
    std::vector<int> grades;

    // False for an entry that could break an offer: an unknown booster or gun, a negative amount.
    bool IsUsable() const {
        return EnumName(type) != nullptr && EnumName(gunType) != nullptr &&
               std::none_of(grades.begin(), grades.end(), [](int g) { return g < 0; });
    }
};

template <class V>
void Describe(BoosterConfig& r, V& v) {
    v("boosterName", r.boosterName);
    v("boosterLocKey", r.boosterLocKey);
    v("type", r.type);
    v("gunType", r.gunType);
    v("grades", r.grades);
}

}  // namespace lf

#pragma once
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace lf {

// The banner texts of one rating: one of `texts` is picked at random and localised by key.
struct PerfectTexts {
    PerfectType type = PerfectType::None;
    std::vector<std::string> texts;
    std::string localizeKey;
    std::string soundKey;  // may be empty
};

}  // namespace lf

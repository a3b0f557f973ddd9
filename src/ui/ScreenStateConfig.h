#pragma once
#include <vector>

#include "core/GameEnums.h"

namespace lf {

class GameObject;

// What the congratulations screen shows in one of its states: these off, then those on.
struct ScreenStateConfig {
    CongratStates state = CongratStates::None;
    std::vector<GameObject*> enableOnState;
    std::vector<GameObject*> disableOnState;
};

}  // namespace lf

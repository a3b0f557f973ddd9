#pragma once
#include <glm/vec4.hpp>

#include "core/GameEnums.h"

namespace lf {

struct Sprite;

// How the shop, the unlock slots and the gun strip draw one booster.
struct BoosterUIColor {
    BoosterType type = BoosterType::None;
    const Sprite* boosterImage = nullptr;
    glm::vec4 textColor{1.f};
    glm::vec4 backColor{1.f};
};

}  // namespace lf

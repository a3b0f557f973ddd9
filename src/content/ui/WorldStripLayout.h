#pragma once
#include <glm/glm.hpp>

#include "ui/ProgressConfig.h"

namespace lf {

class GameObject;
class RectTransform;

// The world-progress strip of the main and congratulations screens: this world's picture, a
// point per level with its done mark and special-level badge, the next world's picture.
class WorldStripLayout {
public:
    static RectTransform* Build(GameObject* parent, glm::vec2 anchor, glm::vec2 pos, ProgressConfig& out);
};

}  // namespace lf

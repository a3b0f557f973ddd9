#pragma once
#include <string_view>

#include "platform/core/ManagerSingleton.h"

namespace lf {

class SpriteAtlas;
struct Sprite;

// Sprites by name from the UI atlas and the decor-upgrade pictures atlas.
class AtlasManager : public ManagerSingleton<AtlasManager> {
public:
    const SpriteAtlas* uiAtlas = nullptr;
    const SpriteAtlas* upgradesAtlas = nullptr;

    // Null when the atlas is missing or has no sprite of that name.
    const Sprite* GetUISprite(std::string_view spriteName) const;
    const Sprite* GetUpgradeSprite(std::string_view spriteName) const;
};

}  // namespace lf

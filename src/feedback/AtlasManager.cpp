/*
 * Looks up sprites by name in one of two atlases, giving null while that atlas is not set.
 */
#include "feedback/AtlasManager.h"

#include "platform/ui/SpriteAtlas.h"

namespace lf {

const Sprite* AtlasManager::GetUISprite(std::string_view name) const {
    return uiAtlas ? uiAtlas->Find(name) : nullptr;
}

const Sprite* AtlasManager::GetUpgradeSprite(std::string_view name) const {
    return upgradesAtlas ? upgradesAtlas->Find(name) : nullptr;
}

}  // namespace lf

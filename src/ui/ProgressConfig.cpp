/*
 * Draws the strip from the level entries passed in and from the location sprites of PresetManager.
 * Each point takes the entry with its own index. Sprites are looked up by name in the atlas, and a
 * missing image, atlas or manager just skips that part.
 */
#include "ui/ProgressConfig.h"

#include <string>

#include "feedback/AtlasManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "road/PresetManager.h"

namespace lf {

namespace {

void SetSprite(Image* image, std::string_view name) {
    const AtlasManager* atlas = AtlasManager::Instance();
    if (!image || !atlas) return;
    // An unknown name leaves the image with the sprite it already had.
    if (const Sprite* s = atlas->GetUISprite(name)) image->SetSprite(s);
}

void SetActive(Image* image, bool on) {
    if (image) image->GetGameObject()->SetActive(on);
}

}  // namespace

void ProgressConfig::Draw(const std::vector<ProgressHelper>& progress) const {
    for (size_t i = 0; i < pointers.size(); ++i) {
        const LevelPointConfig& point = pointers[i];
        // Points without an entry get a default one: with 8 points and 5 entries, points 5 to 7
        // do. Entries beyond the last point are not drawn.
        const ProgressHelper entry = i < progress.size() ? progress[i] : ProgressHelper{};
        SetActive(point.completedImage, entry.complete);
        SetActive(point.levelTypeImage, entry.type != LevelType::Level);
        switch (entry.type) {
            case LevelType::BonusLevel:
                SetSprite(point.levelTypeImage, BONUS_IMAGE);
                break;
            case LevelType::BossLevel:
                SetSprite(point.levelTypeImage, BOSS_IMAGE);
                break;
            case LevelType::BoosterShopLevel:
                SetSprite(point.levelTypeImage, BOOSTERSHOP_IMAGE);
                break;
            default:
                break;
        }
    }
    if (const PresetManager* presets = PresetManager::Instance()) {
        const std::vector<std::string> sprites = presets->GetNearestLocationSprites();
        // The list may be short; with one sprite the next world's picture stays unchanged.
        if (sprites.size() > 0) SetSprite(currentWorldImage, sprites[0]);
        if (sprites.size() > 1) SetSprite(nextWorldImage, sprites[1]);
    }
}

}  // namespace lf

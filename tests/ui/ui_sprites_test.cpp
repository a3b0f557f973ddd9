#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiSprites.h"
#include "feedback/AtlasManager.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"

namespace lf {
namespace {

class UiAtlas : public SceneFixture {};

TEST_F(UiAtlas, EveryNamedSpriteIsPaintedAndFoundThroughTheManager) {
    std::unique_ptr<SpriteAtlas> atlas = UiSprites::BuildAtlas();
    AtlasManager* atlases = scene->CreateObject("Atlases")->AddComponent<AtlasManager>();
    EXPECT_EQ(atlases->GetUISprite("UiVs"), nullptr);  // no atlas yet
    atlases->uiAtlas = atlas.get();

    const UiTexture& tex = atlas->Texture();
    for (std::string_view name : UiSprites::Names()) {
        SCOPED_TRACE(std::string(name));
        const Sprite* s = atlases->GetUISprite(name);
        ASSERT_NE(s, nullptr);
        // Something opaque somewhere in its region (a blank sprite is a painting bug).
        const int x0 = static_cast<int>(s->Uv.x * tex.width), y0 = static_cast<int>(s->Uv.y * tex.height);
        int opaque = 0;
        for (int y = 0; y < s->PixelSize.y; ++y)
            for (int x = 0; x < s->PixelSize.x; ++x) opaque += tex.Pixel(x0 + x, y0 + y)[3] > 200;
        EXPECT_GT(opaque, s->PixelSize.x * s->PixelSize.y / 10);
    }
    for (const char* needed :
         {"UiToggleOn", "UiToggleOff", "UiVs", "UiVsBoss", "UiPanel", "UiButton", "IconCoin"})
        EXPECT_NE(atlases->GetUISprite(needed), nullptr) << needed;
    EXPECT_GT(atlases->GetUISprite("UiButton")->Border.x, 0.f);
    EXPECT_EQ(atlases->GetUISprite("uivs"), nullptr);
    EXPECT_EQ(atlases->GetUpgradeSprite("Wheels_1"), nullptr);  // no upgrades atlas set
}

// The app has the atlas painted on a thread of its own while its window opens; the layouts get
// exactly what painting it in place gives.
TEST_F(UiAtlas, AtlasPaintedAheadIsTheOneTheLayoutsUse) {
    UiKit::PrepareAtlas();
    const SpriteAtlas& used = UiKit::Atlas();
    UiKit::PrepareAtlas();  // once built, asking again paints nothing more
    const std::unique_ptr<SpriteAtlas> inPlace = UiSprites::BuildAtlas();
    EXPECT_EQ(used.Texture().width, inPlace->Texture().width);
    EXPECT_EQ(used.Texture().height, inPlace->Texture().height);
    EXPECT_TRUE(used.Texture().pixels == inPlace->Texture().pixels);
    EXPECT_NE(used.Texture().id, inPlace->Texture().id);
    for (std::string_view name : UiSprites::Names()) EXPECT_NE(used.Find(name), nullptr) << name;
}

}  // namespace
}  // namespace lf

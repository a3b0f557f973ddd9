#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRenderer.h"

namespace lf {
namespace {

std::unique_ptr<FontAtlas> Open(int px) {
    return FontAtlas::Build(FontAtlas::DefaultFontPath(), px);
}

// The coverage of the glyph's cell, as its coordinates give it.
std::vector<uint8_t> Cell(const FontAtlas& atlas, const FontAtlas::Glyph& g) {
    const UiTexture& t = atlas.Texture();
    std::vector<uint8_t> alpha;
    for (long y = std::lround(g.uv.y * t.height); y < std::lround(g.uv.w * t.height); ++y)
        for (long x = std::lround(g.uv.x * t.width); x < std::lround(g.uv.z * t.width); ++x)
            alpha.push_back(t.AlphaAt(static_cast<int>(x), static_cast<int>(y)));
    return alpha;
}

int InkInCell(const FontAtlas& atlas, const FontAtlas::Glyph& g) {
    int ink = 0;
    for (uint8_t a : Cell(atlas, g)) ink += a > 128;
    return ink;
}

TEST(FontAtlasTest, GlyphsAreRenderedOnFirstLookupOnly) {
    auto atlas = Open(48);
    if (!atlas) GTEST_SKIP() << "no DejaVu font on this machine";
    EXPECT_EQ(atlas->GlyphCount(), 0u);
    const float width = atlas->MeasureLine("LANEFIRE");
    EXPECT_GT(width, 48.f * 3.f);
    EXPECT_EQ(atlas->GlyphCount(), 7u);  // L A N E F I R
    const uint32_t version = atlas->Texture().version;
    EXPECT_EQ(atlas->MeasureLine("FIRE LANE"), atlas->MeasureLine("FIRE") + atlas->MeasureLine(" LANE"));
    EXPECT_EQ(atlas->GlyphCount(), 8u);            // the space
    EXPECT_EQ(atlas->Texture().version, version);  // a space takes no cell, nothing to upload

    const FontAtlas::Glyph* o = atlas->Find('O');
    ASSERT_NE(o, nullptr);
    EXPECT_GT(atlas->Texture().version, version);
    EXPECT_GT(o->size.x, 0.f);
    EXPECT_GT(InkInCell(*atlas, *o), 100);
    // Outside the coverage, and code points the font lacks, read as '?'; Cyrillic is covered.
    EXPECT_EQ(atlas->Find(0x4E00), atlas->Find('?'));
    ASSERT_NE(atlas->Find(0x41C), nullptr);
    EXPECT_NE(atlas->Find(0x41C), atlas->Find('?'));
}

TEST(FontAtlasTest, GrowingKeepsEveryGlyphWhereItsCoordinatesSay) {
    auto atlas = Open(88);
    if (!atlas) GTEST_SKIP() << "no DejaVu font on this machine";
    const FontAtlas::Glyph* first = atlas->Find('O');
    ASSERT_NE(first, nullptr);
    const int height = atlas->Texture().height;
    const uint64_t layout = FontAtlas::LayoutVersion();
    for (uint32_t c = 'A'; c <= 'Z'; ++c) atlas->Find(c);
    for (uint32_t c = 0x410; c < 0x450; ++c) atlas->Find(c);
    ASSERT_GT(atlas->Texture().height, height);
    EXPECT_GT(FontAtlas::LayoutVersion(), layout);
    // Every glyph is still under its (moved) coordinates, the first as much as the last: each cell
    // reads the same as in an atlas that never grew.
    for (uint32_t c : {uint32_t('O'), uint32_t('W'), uint32_t(0x416), uint32_t(0x44F)}) {
        const FontAtlas::Glyph* g = atlas->Find(c);
        auto alone = Open(88);
        const FontAtlas::Glyph* single = alone->Find(c);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(single, nullptr);
        EXPECT_LE(g->uv.w, 1.f);
        EXPECT_GT(InkInCell(*atlas, *g), 100) << c;
        EXPECT_EQ(Cell(*atlas, *g), Cell(*alone, *single)) << c;
    }
    EXPECT_EQ(atlas->Find('O'), first);
}

using FontAtlasRendering = UiFixture;

// The first frame of a screen may grow an atlas half way through its labels: the geometry it
// hands over must already use the grown atlas.
TEST_F(FontAtlasRendering, GeometryBuiltWhileAnAtlasGrowsIsBuiltWithTheFinalLayout) {
    if (!FontAtlas::Shared(24)) GTEST_SKIP() << "no DejaVu font on this machine";
    FontAtlas::ClearShared();
    auto label = [&](const std::string& name, float y, const std::string& text) {
        RectTransform* r = Rect(root, name.c_str(), {0, 0}, {0, 0}, {.5f, .5f}, {540, y}, {1000, 300});
        auto* l = r->GetGameObject()->AddComponent<Label>();
        l->Text = text;
        l->FontSize = 170.f;
    };
    label("first", 1500, "AB");
    label("second", 900, "CDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz\n0123456789");
    UIRenderer renderer;
    const uint64_t layout = FontAtlas::LayoutVersion();
    renderer.BuildGeometry(*canvas);
    ASSERT_GT(FontAtlas::LayoutVersion(), layout) << "the texts were meant to grow the atlas";
    const std::vector<UIRenderer::Vertex> firstFrame = renderer.Vertices();
    renderer.BuildGeometry(*canvas);
    ASSERT_EQ(renderer.Vertices().size(), firstFrame.size());
    for (size_t i = 0; i < firstFrame.size(); ++i) {
        ASSERT_EQ(firstFrame[i].uv, renderer.Vertices()[i].uv) << i;
    }
    FontAtlas::ClearShared();
}

}  // namespace
}  // namespace lf

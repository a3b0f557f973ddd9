/*
 * Builds canvas geometry on the CPU and checks the resulting vertices and batches without drawing
 * them. The fixture packs two sprites into a small atlas and makes it the renderer's default; each
 * test then places images or labels, calls BuildGeometry and inspects the output. Areas and vertex
 * counts stand in for comparing pixels, and BuildGeometry has to be called again after a change
 * before the output is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteAtlasBuilder.h"
#include "platform/ui/UIRenderer.h"

namespace lf {
namespace {

// Treats the vertices as a plain list of three per triangle and sums half the absolute cross
// product of two edges. Winding therefore doesn't matter, but overlapping triangles count twice,
// so doubled geometry shows up as too much area.
float TriangleArea(const std::vector<UIRenderer::Vertex>& v) {
    float area = 0.f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        glm::vec2 a = v[i + 1].pos - v[i].pos, b = v[i + 2].pos - v[i].pos;
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

class RendererGeometry : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SpriteAtlasBuilder b(256);
        b.Add("Panel", 32, 32, glm::vec4(8.f)).FillRoundedRect(0, 0, 32, 32, 8, glm::vec4(1.f));
        b.Add("Dot", 16, 16).FillCircle(8, 8, 7, glm::vec4(1, 0, 0, 1));
        atlas = b.Build();
        renderer.SetDefaultAtlas(atlas.get());
    }
    // Declared before renderer, which keeps a raw pointer to it: members are destroyed in reverse
    // order, so the atlas outlives the renderer.
    std::unique_ptr<SpriteAtlas> atlas;
    UIRenderer renderer;
};

TEST_F(RendererGeometry, AtlasKeepsNamedSpritesInOneTexture) {
    ASSERT_NE(atlas->Find("Panel"), nullptr);
    ASSERT_NE(atlas->Find("Dot"), nullptr);
    ASSERT_NE(atlas->White(), nullptr);
    EXPECT_EQ(atlas->Find("Nope"), nullptr);
    const Sprite* dot = atlas->Find("Dot");
    EXPECT_EQ(dot->Texture, &atlas->Texture());
    // The dot's centre pixel is opaque red, its corner transparent.
    const int x = static_cast<int>(dot->Uv.x * atlas->Texture().width),
              y = static_cast<int>(dot->Uv.y * atlas->Texture().height);
    // The circle has radius 7 around (8, 8); the corner is about 11.3 away, so it stays uncovered.
    EXPECT_EQ(atlas->Texture().Pixel(x + 8, y + 8)[0], 255);
    EXPECT_EQ(atlas->Texture().Pixel(x + 8, y + 8)[3], 255);
    EXPECT_EQ(atlas->Texture().Pixel(x, y)[3], 0);
}

TEST_F(RendererGeometry, FillModesCoverTheRightArea) {
    Image* img = Panel(root, "img", {540, 960}, {200, 100});
    struct Case {
        Image::Type type;
        Image::FillMethod method;
        float amount;
        float area;
    };
    // The image is 200 x 100, so a quarter turn covers one 100 x 50 quadrant, 5000. For 0.6 the
    // sweep is 216 degrees: two quadrants plus a triangle 50 high and 50 * tan(36°) = 36.3 wide,
    // about 908 more, or 10908 in all.
    const Case cases[] = {
        {Image::Type::Simple, Image::FillMethod::Horizontal, 1.f, 20000.f},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 0.3f, 6000.f},
        {Image::Type::Filled, Image::FillMethod::Radial360, 0.25f, 5000.f},
        // 0.6: two quadrants plus 36 degrees past straight down, still on the bottom edge.
        {Image::Type::Filled, Image::FillMethod::Radial360, 0.6f, 10000.f + 0.5f * 50.f * 50.f * 0.7265425f},
        {Image::Type::Filled, Image::FillMethod::Radial360, 1.f, 20000.f},
        {Image::Type::Filled, Image::FillMethod::Radial360, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        img->ImageType = c.type;
        img->Fill = c.method;
        img->FillAmount = c.amount;
        renderer.BuildGeometry(*canvas);
        EXPECT_NEAR(TriangleArea(renderer.Vertices()), c.area, 1.f);
    }
    img->ImageType = Image::Type::Sliced;
    img->SetSprite(atlas->Find("Panel"));
    renderer.BuildGeometry(*canvas);
    // Nine slices of two triangles each; together they must still fill the whole rect.
    EXPECT_EQ(renderer.Vertices().size(), 9u * 6u);
    EXPECT_NEAR(TriangleArea(renderer.Vertices()), 20000.f, 1.f);
}

TEST_F(RendererGeometry, BatchesFollowTextureRunsAndSkipHiddenOnes) {
    Panel(root, "a", {100, 100}, {50, 50})->SetSprite(atlas->Find("Dot"));
    Panel(root, "flat", {200, 100}, {50, 50});
    RectTransform* lr = Rect(root, "label", {0, 0}, {0, 0}, {.5f, .5f}, {300, 100}, {200, 80});
    auto* label = lr->GetGameObject()->AddComponent<Label>();
    label->Text = "Hi";
    Image* last = Panel(root, "b", {400, 100}, {50, 50});
    last->SetSprite(atlas->Find("Dot"));
    renderer.BuildGeometry(*canvas);
    if (!FontAtlas::Shared(24)) GTEST_SKIP() << "no DejaVu font on this machine";
    // "a" and "flat" share the atlas and merge into one batch of two quads. "b" uses the same
    // texture but comes after the label, so it needs a third batch to keep the drawing order.
    ASSERT_EQ(renderer.Batches().size(), 3u);
    EXPECT_EQ(renderer.Batches()[0].texture, &atlas->Texture());
    EXPECT_EQ(renderer.Batches()[0].count, 12u);
    EXPECT_NE(renderer.Batches()[1].texture, &atlas->Texture());
    // "Hi" = 2 glyphs, each with 8 outline copies + the fill.
    EXPECT_EQ(renderer.Batches()[1].count, 2u * 9u * 6u);

    // Fully transparent groups and hidden objects emit nothing.
    lr->GetGameObject()->AddComponent<CanvasGroup>()->Alpha = 0.f;
    last->GetGameObject()->SetActive(false);
    renderer.BuildGeometry(*canvas);
    ASSERT_EQ(renderer.Batches().size(), 1u);
    EXPECT_EQ(renderer.Vertices().size(), 12u);
}

}  // namespace
}  // namespace lf

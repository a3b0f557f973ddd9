/*
 * Checks that label text is shrunk to fit its box, first through the TextLayout measurements and
 * then through the vertices the renderer emits. The first test compares sizes before and after
 * fitting; the second takes the horizontal extent of the drawn glyphs and compares it with the
 * label's rect. Both depend on a font being present, so SetUp skips them otherwise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIRenderer.h"

namespace lf {
namespace {

constexpr float CanvasScale = 0.5f;  // the fixture's 540x960 window on the 1080x1920 canvas

class TextFit : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        if (!FontAtlas::Shared(24)) GTEST_SKIP() << "no DejaVu font on this machine";
    }
    // The canvas x range the canvas's glyph quads cover, outline copies included.
    std::pair<float, float> DrawnSpan() {
        // Rebuilding here means a label property changed between two calls shows up in the next
        // span.
        renderer.BuildGeometry(*canvas);
        // Inverted start values, so the first vertex replaces both.
        float lo = 1e9f, hi = -1e9f;
        for (const auto& b : renderer.Batches()) {
            if (b.texture == nullptr || b.count == 0) continue;
            for (uint32_t i = b.first; i < b.first + b.count; ++i) {
                lo = std::min(lo, renderer.Vertices()[i].pos.x);
                hi = std::max(hi, renderer.Vertices()[i].pos.x);
            }
        }
        return {lo, hi};
    }
    Label* MakeLabel(const std::string& text, float fontSize, glm::vec2 size) {
        RectTransform* rt = Rect(root, "Label", {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {540.f, 960.f}, size);
        auto* label = rt->GetGameObject()->AddComponent<Label>();
        label->Text = text;
        label->FontSize = fontSize;
        return label;
    }
    UIRenderer renderer;
};

TEST_F(TextFit, SizeShrinksOnlyWhenTheTextIsTooBig) {
    struct Case {
        const char* what;
        std::string text;
        float fontSize;
        glm::vec2 box;
        bool shrinks;
    } cases[] = {
        {"short line in a wide box", "OK", 64.f, {600.f, 100.f}, false},
        {"long line in a narrow box", "CONTINUE WITH A VIDEO", 64.f, {420.f, 100.f}, true},
        {"two lines in a low box", "LEVEL 4\nFAILED", 96.f, {800.f, 150.f}, true},
        {"outline alone overflows", "WORLD 1", 40.f, {190.f, 60.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float outline = 5.f;
        // Glyph widths depend on the font, so each case is measured at full size first; the check
        // below makes sure that a shrinking case really overflows.
        const glm::vec2 full = TextLayout::Measure(c.text, c.fontSize, outline, CanvasScale);
        ASSERT_GT(full.x, 0.f);
        const float fitted = TextLayout::FitFontSize(c.text, c.fontSize, outline, c.box, CanvasScale);
        if (!c.shrinks) {
            // Exact equality is intended: text that fits keeps its requested size untouched.
            EXPECT_EQ(fitted, c.fontSize);
            continue;
        }
        EXPECT_TRUE(full.x > c.box.x || full.y > c.box.y) << "the case does not overflow at full size";
        EXPECT_LT(fitted, c.fontSize);
        // Measured again at the fitted size with the same outline and scale, since the box limits
        // apply to the final text and not to a ratio of the old measurement.
        const glm::vec2 m = TextLayout::Measure(c.text, fitted, outline, CanvasScale);
        EXPECT_LE(m.x, c.box.x);
        EXPECT_LE(m.y, c.box.y);
        // Not shrunk further than needed: a tenth bigger would overflow again.
        const glm::vec2 bigger = TextLayout::Measure(c.text, fitted * 1.1f, outline, CanvasScale);
        EXPECT_TRUE(bigger.x > c.box.x || bigger.y > c.box.y);
    }
}

TEST_F(TextFit, DrawnGlyphsStayInsideTheLabel) {
    // A long translation on a 400-unit button.
    Label* label = MakeLabel("CONTINUER AVEC UNE VIDEO", 64.f, {400.f, 110.f});
    label->OutlineWidth = 5.f;
    // Centred on 540 and 400 wide, the label spans x 340 to 740. The half unit of slack below
    // allows for rounding, while the unshrunk text must stick out by more than 10 on each side.
    const UiRect rect = label->GetGameObject()->GetComponent<RectTransform>()->CanvasRect();
    auto [lo, hi] = DrawnSpan();
    EXPECT_GE(lo, rect.min.x - 0.5f);
    EXPECT_LE(hi, rect.Max().x + 0.5f);

    // The same label without shrinking spills over both sides: the check above can fail.
    label->ShrinkToFit = false;
    std::tie(lo, hi) = DrawnSpan();
    EXPECT_LT(lo, rect.min.x - 10.f);
    EXPECT_GT(hi, rect.Max().x + 10.f);
}

}  // namespace
}  // namespace lf

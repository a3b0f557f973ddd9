#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/FontAtlas.h"

namespace lf {

glm::vec2 TextLayout::Measure(std::string_view text, float fontSize, float outline, float canvasScale) {
    if (text.empty() || fontSize <= 0.f) return glm::vec2(0.f);
    const int px = FontAtlas::QuantizePixelSize(fontSize * canvasScale);
    const FontAtlas* font = FontAtlas::Shared(px);
    if (!font) return glm::vec2(0.f);
    const float unit = fontSize / static_cast<float>(px);
    float widest = 0.f;
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, font->MeasureLine(text.substr(start, end - start)));
        ++lines;
        start = end + 1;
    }
    const float pad = 2.f * std::max(outline, 0.f);
    // Down to the last line's ascent: the line gap and the descent below the capitals stay blank.
    const float height = static_cast<float>(lines - 1) * font->LineHeight() + font->Ascent();
    return {widest * unit + pad, height * unit + pad};
}

float TextLayout::FitFontSize(std::string_view text, float fontSize, float outline, glm::vec2 box, float canvasScale) {
    if (fontSize <= 0.f || box.x <= 0.f || box.y <= 0.f) return fontSize;
    float size = fontSize;
    // Glyph widths do not scale exactly with the atlas size: measure again at the smaller size.
    for (int step = 0; step < 6; ++step) {
        const glm::vec2 m = Measure(text, size, outline, canvasScale);
        if (m.x <= box.x && m.y <= box.y) return size;
        const float pad = 2.f * std::max(outline, 0.f);
        const float sx = m.x > pad ? (box.x - pad) / (m.x - pad) : 1.f;
        const float sy = m.y > pad ? (box.y - pad) / (m.y - pad) : 1.f;
        // A hair under the exact ratio, so rounding cannot leave it a pixel too wide.
        size *= std::clamp(std::min(sx, sy) * 0.995f, 0.05f, 1.f);
    }
    return size;
}

}  // namespace lf

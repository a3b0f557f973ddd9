#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiTexture.h"

namespace lf {

// The glyphs of one font at one pixel size, rendered once with SDL2_ttf into an RGBA texture
// (white, alpha = coverage). Covers ASCII, Latin-1, Latin Extended-A and basic Cyrillic.
class FontAtlas {
public:
    struct Glyph {
        glm::vec4 uv{0.f};    // u0, v0 (top), u1, v1
        glm::vec2 size{0.f};  // cell size in pixels; the cell's top is the line's top
        float advance = 0.f;  // pixels
        bool present = false;
    };

    // The default font: $LF_FONT, else the standard DejaVu Sans Bold location.
    static std::string DefaultFontPath();
    // Cached per pixel size, built on first request; null (with one logged error) when the
    // font cannot be opened.
    static const FontAtlas* Shared(int pixelSize);
    static void ClearShared();
    // The size actually built for a wanted pixel size: steps of 4 above 20 px, of 8 above 64,
    // so labels of many sizes share a few atlases (each costs tens of ms to build).
    static int QuantizePixelSize(float wanted);

    // Builds the atlas now. Works without a window or GL.
    static std::unique_ptr<FontAtlas> Build(const std::string& fontPath, int pixelSize);

    int PixelSize() const { return pixelSize; }
    float LineHeight() const { return lineHeight; }
    float Ascent() const { return ascent; }
    const Glyph* Find(uint32_t codepoint) const;
    const UiTexture& Texture() const { return texture; }
    size_t GlyphCount() const { return glyphCount; }

    // Width in pixels of one line of UTF-8 text (no line breaks).
    float MeasureLine(std::string_view utf8) const;
    // Decodes one code point and advances i; invalid bytes read as '?'.
    static uint32_t NextCodepoint(std::string_view s, size_t& i);

private:
    int pixelSize = 0;
    float lineHeight = 0.f;
    float ascent = 0.f;
    size_t glyphCount = 0;
    std::vector<Glyph> low;  // code points below 0x500, indexed directly
    UiTexture texture;
};

}  // namespace lf

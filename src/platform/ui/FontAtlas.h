#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiTexture.h"

struct _TTF_Font;

namespace lf {

// The glyphs of one font at one pixel size, rendered with SDL2_ttf into a one-channel texture
// (coverage, drawn as white). Covers ASCII, Latin-1, Latin Extended-A and basic Cyrillic. A glyph is
// rendered the first time it is looked up, so an atlas holds only the glyphs the game shows: a
// screen's texts cost a few glyphs each, not hundreds per size.
class FontAtlas {
public:
    struct Glyph {
        glm::vec4 uv{0.f};    // u0, v0 (top), u1, v1
        glm::vec2 size{0.f};  // cell size in pixels; the cell's top is the line's top
        float advance = 0.f;  // pixels
        bool present = false;
    };

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The default font: $LF_FONT, else the standard DejaVu Sans Bold location.
    static std::string DefaultFontPath();
    // Cached per pixel size, opened on first request; null (with one logged error) when the
    // font cannot be opened.
    static const FontAtlas* Shared(int pixelSize);
    static void ClearShared();
    // The size actually built for a wanted pixel size: steps of 4 above 20 px, of 8 above 64,
    // so labels of many sizes share a few atlases.
    static int QuantizePixelSize(float wanted);
    // Bumped whenever an atlas texture grows, which moves every glyph's v coordinates: geometry
    // built with older coordinates must be built again.
    static uint64_t LayoutVersion();

    // Opens the font at this size, with no glyph rendered yet. Works without a window or GL.
    static std::unique_ptr<FontAtlas> Build(const std::string& fontPath, int pixelSize);

    int PixelSize() const { return pixelSize; }
    float LineHeight() const { return lineHeight; }
    float Ascent() const { return ascent; }
    // Renders the glyph on first use; a code point the font lacks reads as '?'.
    const Glyph* Find(uint32_t codepoint) const;
    const UiTexture& Texture() const { return texture; }
    // Glyphs rendered so far.
    size_t GlyphCount() const { return glyphCount; }

    // Width in pixels of one line of UTF-8 text (no line breaks).
    float MeasureLine(std::string_view utf8) const;
    // Decodes one code point and advances i; invalid bytes read as '?'.
    static uint32_t NextCodepoint(std::string_view s, size_t& i);

private:
    const Glyph* Load(uint32_t codepoint) const;
    void Render(uint32_t codepoint, Glyph& glyph) const;
    void Grow(int minHeight) const;

    _TTF_Font* font = nullptr;
    int pixelSize = 0;
    float lineHeight = 0.f;
    float ascent = 0.f;
    // The glyph cache: filled in by the const lookups.
    mutable size_t glyphCount = 0;
    mutable std::vector<Glyph> low;         // code points below 0x500, indexed directly
    mutable std::vector<uint8_t> tried;     // 1 once a code point was looked up
    mutable std::vector<glm::ivec4> cells;  // pixel rectangle of each rendered glyph, by code point
    mutable glm::ivec2 pen{1, 1};           // next free spot on the current shelf
    mutable int shelf = 0;                  // height of the current shelf
    mutable UiTexture texture;
};

}  // namespace lf

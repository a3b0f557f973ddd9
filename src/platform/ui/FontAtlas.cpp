/*
 * Renders glyphs on demand into one alpha texture per pixel size and decodes and measures UTF-8
 * text with them. A lookup goes from Find to Load, which calls Render the first time a code point
 * is asked for; Render packs the glyph onto the current shelf and calls Grow when the texture is
 * too short. Shared keeps the atlases in a static cache that owns them. The cache, the failure
 * flag and the layout counter are process-wide statics without locks, and even the const lookups
 * write to the atlas.
 */
#include "platform/ui/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/core/Log.h"

namespace lf {
namespace {
constexpr uint32_t CodepointLimit = 0x500;
// Code points between these ranges, such as 0x7F to 0x9F, are refused before the font is asked, so
// Find falls back to '?' for them.
bool InCoverage(uint32_t c) {
    return (c >= 32 && c < 127) || (c >= 0xA0 && c < 0x180) || (c >= 0x400 && c < 0x460);
}
std::map<int, std::unique_ptr<FontAtlas>>& Cache() {
    static std::map<int, std::unique_ptr<FontAtlas>> cache;
    return cache;
}
// Set when a build fails, so later requests for uncached sizes return null at once instead of
// trying and logging again. ClearShared resets it.
bool& FailedOnce() {
    static bool failed = false;
    return failed;
}
// One counter serves all atlases, so growth in one of them also outdates geometry built from the
// others.
uint64_t& LayoutGeneration() {
    static uint64_t generation = 0;
    return generation;
}
constexpr int Pad = 1;
}  // namespace

std::string FontAtlas::DefaultFontPath() {
    if (const char* env = std::getenv("LF_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

const FontAtlas* FontAtlas::Shared(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& cache = Cache();
    // The cache is searched before the failure flag, so sizes that were already built are still
    // served after another size has failed.
    if (auto it = cache.find(pixelSize); it != cache.end()) return it->second.get();
    if (FailedOnce()) return nullptr;
    auto atlas = Build(DefaultFontPath(), pixelSize);
    if (!atlas) {
        FailedOnce() = true;
        return nullptr;
    }
    return (cache[pixelSize] = std::move(atlas)).get();
}

int FontAtlas::QuantizePixelSize(float wanted) {
    // Clamped to 4..256 with integer rounding to the nearest step: 21 gives 23 / 4 * 4 = 20, 22
    // gives 24, and 68 gives 72 / 8 * 8 = 72.
    int px = std::max(4, static_cast<int>(std::lround(wanted)));
    if (px > 64) return std::min(256, (px + 4) / 8 * 8);
    if (px > 20) return (px + 2) / 4 * 4;
    return px;
}

void FontAtlas::ClearShared() {
    // The cache owns the atlases, so every pointer handed out by Shared dangles after this.
    Cache().clear();
    FailedOnce() = false;
}

FontAtlas::~FontAtlas() {
    if (font) TTF_CloseFont(font);
}

uint64_t FontAtlas::LayoutVersion() {
    return LayoutGeneration();
}

std::unique_ptr<FontAtlas> FontAtlas::Build(const std::string& fontPath, int pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Font library failed to start: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixelSize);
    if (!font) {
        Log::Error("Cannot open font " + fontPath + " (set LF_FONT to a .ttf file)");
        return nullptr;
    }
    auto atlas = std::make_unique<FontAtlas>();
    atlas->font = font;
    atlas->pixelSize = pixelSize;
    atlas->lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    atlas->ascent = static_cast<float>(TTF_FontAscent(font));
    // These tables are indexed by code point and keep this size for good, so a Glyph pointer stays
    // valid as long as the atlas does, though Grow may change its uv.
    atlas->low.resize(CodepointLimit);
    atlas->tried.assign(CodepointLimit, 0);
    atlas->cells.resize(CodepointLimit);
    // Room for a shelf or two of glyphs to begin with; it doubles when full.
    const int width = pixelSize > 48 ? 1024 : 512;
    // Two shelves plus padding, rounded up to a multiple of 4: a font height of 30 gives (62 + 3)
    // / 4 * 4 = 64 rows.
    atlas->texture.Resize(width, (2 * (TTF_FontHeight(font) + Pad) + 3) / 4 * 4, UiTexture::Format::Alpha);
    return atlas;
}

const FontAtlas::Glyph* FontAtlas::Load(uint32_t c) const {
    if (c >= CodepointLimit || !InCoverage(c)) return nullptr;
    Glyph& g = low[c];
    if (!tried[c]) {
        // Marked before rendering, so a code point that the font lacks or that fails to render is
        // not attempted again.
        tried[c] = 1;
        if (font && TTF_GlyphIsProvided32(font, c)) Render(c, g);
    }
    return g.present ? &g : nullptr;
}

void FontAtlas::Render(uint32_t c, Glyph& g) const {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
    g.present = true;
    g.advance = static_cast<float>(advance);
    ++glyphCount;
    // Spaces and glyphs without ink take no cell.
    SDL_Surface* s = c == ' ' ? nullptr : TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    // Without a surface the glyph stays present with zero size, so it draws nothing but still
    // advances the line.
    if (!s) return;
    // Shelf packing: all cells share the font height, so a shelf is one row of glyphs.
    const int w = std::min(s->w, texture.width - 2 * Pad), h = s->h;
    // A glyph that would cross the right edge starts a new shelf, below the tallest glyph of the
    // current one.
    if (pen.x + w + Pad > texture.width) {
        pen = {Pad, pen.y + shelf + Pad};
        shelf = 0;
    }
    // This has to come before the uv is computed below, which divides by the final height. The new
    // glyph's cell is still empty here, so Grow skips it.
    if (pen.y + h + Pad > texture.height) Grow(pen.y + h + Pad);
    cells[c] = {pen.x, pen.y, w, h};
    SDL_LockSurface(s);
    for (int row = 0; row < h; ++row) {
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
        uint8_t* dst = texture.Pixel(pen.x, pen.y + row);
        // In ARGB8888 the top byte is alpha, which holds the glyph's coverage because the text was
        // rendered in opaque white.
        for (int col = 0; col < w; ++col) dst[col] = static_cast<uint8_t>(src[col] >> 24);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.uv = {static_cast<float>(pen.x) / texture.width, static_cast<float>(pen.y) / texture.height,
            static_cast<float>(pen.x + w) / texture.width, static_cast<float>(pen.y + h) / texture.height};
    pen.x += w + Pad;
    shelf = std::max(shelf, h);
    texture.Touch();
}

// Taller, with the rows drawn so far kept; every glyph's v coordinates change with the height.
void FontAtlas::Grow(int minHeight) const {
    int height = texture.height;
    while (height < minHeight) height *= 2;
    texture.height = height;
    // The width does not change, so the added zero bytes become blank rows at the end and the
    // existing rows keep their offsets.
    texture.pixels.resize(static_cast<size_t>(texture.width) * height * texture.BytesPerPixel(), 0);
    texture.Touch();
    for (size_t c = 0; c < low.size(); ++c) {
        const glm::ivec4 r = cells[c];
        if (!low[c].present || r.z == 0) continue;
        // Pixel positions stay put while v shrinks: a cell at y 32 goes from 0.5 to 0.25 when the
        // height doubles from 64 to 128.
        low[c].uv.y = static_cast<float>(r.y) / height;
        low[c].uv.w = static_cast<float>(r.y + r.w) / height;
    }
    ++LayoutGeneration();
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t c) const {
    if (const Glyph* g = Load(c)) return g;
    // The test only avoids a second lookup of '?'. The result is null when the font has no '?'
    // either, so callers must check it.
    return c != '?' ? Load('?') : nullptr;
}

// Needs i < s.size(). A broken sequence stops at the first byte that does not continue it, so that
// byte is decoded by the next call.
uint32_t FontAtlas::NextCodepoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the payload bits of the lead byte: for C3 A9 the mask is 0x1F, giving 3, and then 3 <<
    // 6 | 0x29 = 0xE9.
    uint32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

// Measuring renders glyphs not seen before, so it can grow the texture and change LayoutVersion.
// Code points without any glyph add no width.
float FontAtlas::MeasureLine(std::string_view s) const {
    float w = 0.f;
    for (size_t i = 0; i < s.size();)
        if (const Glyph* g = Find(NextCodepoint(s, i))) w += g->advance;
    return w;
}

}  // namespace lf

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
bool InCoverage(uint32_t c) {
    return (c >= 32 && c < 127) || (c >= 0xA0 && c < 0x180) || (c >= 0x400 && c < 0x460);
}
std::map<int, std::unique_ptr<FontAtlas>>& Cache() {
    static std::map<int, std::unique_ptr<FontAtlas>> cache;
    return cache;
}
bool& FailedOnce() {
    static bool failed = false;
    return failed;
}
}  // namespace

std::string FontAtlas::DefaultFontPath() {
    if (const char* env = std::getenv("LF_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

const FontAtlas* FontAtlas::Shared(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& cache = Cache();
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
    int px = std::max(4, static_cast<int>(std::lround(wanted)));
    if (px > 64) return std::min(256, (px + 4) / 8 * 8);
    if (px > 20) return (px + 2) / 4 * 4;
    return px;
}

void FontAtlas::ClearShared() {
    Cache().clear();
    FailedOnce() = false;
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
    atlas->pixelSize = pixelSize;
    atlas->lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    atlas->ascent = static_cast<float>(TTF_FontAscent(font));
    atlas->low.resize(CodepointLimit);

    struct Cell {
        uint32_t code;
        SDL_Surface* surface;
        int advance;
    };
    std::vector<Cell> cells;
    const SDL_Color white{255, 255, 255, 255};
    for (uint32_t c = 32; c < CodepointLimit; ++c) {
        if (!InCoverage(c) || !TTF_GlyphIsProvided32(font, c)) continue;
        int minx, maxx, miny, maxy, advance;
        if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        SDL_Surface* s = c == ' ' ? nullptr : TTF_RenderGlyph32_Blended(font, c, white);
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = conv;
        }
        cells.push_back({c, s, advance});
    }
    TTF_CloseFont(font);

    // Shelf packing in a 1024-wide texture; all cells share the font height.
    constexpr int width = 1024, pad = 1;
    int x = pad, y = pad, shelf = 0;
    std::vector<glm::ivec2> at(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].surface) continue;
        int w = cells[i].surface->w, h = cells[i].surface->h;
        if (x + w + pad > width) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        at[i] = {x, y};
        x += w + pad;
        shelf = std::max(shelf, h);
    }
    const int height = (y + shelf + pad + 3) / 4 * 4;
    atlas->texture.Resize(width, height);
    for (size_t i = 0; i < cells.size(); ++i) {
        Glyph& g = atlas->low[cells[i].code];
        g.present = true;
        g.advance = static_cast<float>(cells[i].advance);
        ++atlas->glyphCount;
        SDL_Surface* s = cells[i].surface;
        if (!s) continue;
        SDL_LockSurface(s);
        for (int row = 0; row < s->h; ++row) {
            const auto* src =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
            for (int col = 0; col < s->w; ++col) {
                uint8_t* dst = atlas->texture.Pixel(at[i].x + col, at[i].y + row);
                dst[0] = dst[1] = dst[2] = 255;
                dst[3] = static_cast<uint8_t>(src[col] >> 24);
            }
        }
        SDL_UnlockSurface(s);
        g.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
        g.uv = {static_cast<float>(at[i].x) / width, static_cast<float>(at[i].y) / height,
                static_cast<float>(at[i].x + s->w) / width, static_cast<float>(at[i].y + s->h) / height};
        SDL_FreeSurface(s);
    }
    return atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t c) const {
    if (c < low.size() && low[c].present) return &low[c];
    if (c != '?' && '?' < low.size() && low['?'].present) return &low['?'];
    return nullptr;
}

uint32_t FontAtlas::NextCodepoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
    if (extra < 0) return '?';
    uint32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

float FontAtlas::MeasureLine(std::string_view s) const {
    float w = 0.f;
    for (size_t i = 0; i < s.size();)
        if (const Glyph* g = Find(NextCodepoint(s, i))) w += g->advance;
    return w;
}

}  // namespace lf

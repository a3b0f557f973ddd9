#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lf {

// CPU-side image that the UI renderer uploads lazily (rows top first). Ids are unique per
// instance, so the renderer never confuses a texture with a dead one at the same address.
struct UiTexture {
    // Rgba: four bytes a pixel. Alpha: one byte a pixel, drawn as white with that coverage (glyphs
    // need nothing else, and a quarter of the bytes here and in the driver's copy).
    enum class Format : uint8_t { Rgba, Alpha };

    UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    void Resize(int w, int h, Format f = Format::Rgba);
    int BytesPerPixel() const { return format == Format::Alpha ? 1 : 4; }
    uint8_t* Pixel(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * BytesPerPixel()]; }
    const uint8_t* Pixel(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * BytesPerPixel()];
    }
    uint8_t AlphaAt(int x, int y) const { return Pixel(x, y)[format == Format::Alpha ? 0 : 3]; }
    void Touch() { ++version; }

    uint64_t id;
    int width = 0;
    int height = 0;
    Format format = Format::Rgba;
    uint32_t version = 1;  // bumped on every change; the renderer re-uploads when it differs
    std::vector<uint8_t> pixels;
};

}  // namespace lf

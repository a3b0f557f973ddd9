#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lf {

// CPU-side RGBA8 image that the UI renderer uploads lazily (rows top first). Ids are unique
// per instance, so the renderer never confuses a texture with a dead one at the same address.
struct UiTexture {
    UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    void Resize(int w, int h);
    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    void Touch() { ++version; }

    uint64_t id;
    int width = 0;
    int height = 0;
    uint32_t version = 1;  // bumped on every change; the renderer re-uploads when it differs
    std::vector<uint8_t> rgba;
};

}  // namespace lf

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ViewportRect.h"

namespace lf {

// RGBA8 pixels, rows top-down (as images are stored). Not the UI Image component.
struct PixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    const uint8_t* At(int x, int y) const { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
};

// Reads the frame from the back buffer: call after drawing and before Window::Swap.
class Screenshot {
public:
    static PixelImage Capture(const ViewportRect& rect);
    static bool WritePng(const std::string& path, const PixelImage& image);
    // Capture + WritePng; logs the outcome.
    static bool Save(const std::string& path, const ViewportRect& rect);
};

}  // namespace lf

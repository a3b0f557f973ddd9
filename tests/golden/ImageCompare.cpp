/*
 * Decides whether two four-channel images agree, and draws where they do not. LoadPng brings every
 * file to four bytes a pixel, the layout Differs relies on. Compare counts the pixels that Differs
 * flags and Diff paints by the same test, so for images of equal, non-zero size the magenta pixels
 * are the ones counted.
 */
#include "ImageCompare.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace lf {

namespace {

bool Differs(const uint8_t* a, const uint8_t* b, int limit) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > limit) return true;
    return false;
}

int Limit(float tolerance) {
    // Rounds down: 0.1 gives 25.5, so 25. With the strict > in Differs, a channel off by 25 passes
    // and one off by 26 does not.
    return static_cast<int>(tolerance * 255.f);
}

}  // namespace

std::optional<PixelImage> ImageCompare::LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    PixelImage image;
    image.Width = w;
    image.Height = h;
    image.Pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

ImageCompare::Result ImageCompare::Compare(const PixelImage& expected, const PixelImage& actual,
                                           float tolerance) {
    Result r;
    r.sameSize = expected.Width == actual.Width && expected.Height == actual.Height && expected.Width > 0 &&
                 expected.Height > 0;
    // Leaves total at 0, which Fraction() turns into 1.0.
    if (!r.sameSize) return r;
    const int limit = Limit(tolerance);
    r.total = static_cast<long>(expected.Width) * expected.Height;
    for (int y = 0; y < expected.Height; ++y)
        for (int x = 0; x < expected.Width; ++x)
            r.differing += Differs(expected.At(x, y), actual.At(x, y), limit);
    return r;
}

PixelImage ImageCompare::Diff(const PixelImage& expected, const PixelImage& actual, float tolerance) {
    PixelImage out;
    out.Width = actual.Width;
    out.Height = actual.Height;
    out.Pixels.resize(actual.Pixels.size());
    const bool comparable = expected.Width == actual.Width && expected.Height == actual.Height;
    const int limit = Limit(tolerance);
    for (int y = 0; y < actual.Height; ++y) {
        for (int x = 0; x < actual.Width; ++x) {
            const uint8_t* a = actual.At(x, y);
            uint8_t* o = &out.Pixels[(static_cast<size_t>(y) * out.Width + x) * 4];
            // The size check must come first: with unequal sizes, (x, y) may lie outside the
            // expected image.
            if (!comparable || Differs(expected.At(x, y), a, limit)) {
                o[0] = 255, o[1] = 0, o[2] = 255;
            } else {
                // Weights add up to 10, so grey is at most 255 and a third of it at most 85: an
                // unmarked pixel can't look magenta.
                const int grey = (a[0] * 3 + a[1] * 6 + a[2]) / 10;
                o[0] = o[1] = o[2] = static_cast<uint8_t>(grey / 3);
            }
            o[3] = 255;
        }
    }
    return out;
}

}  // namespace lf

/*
 * Reads a rectangle of the current frame back from GL as RGBA bytes and stores it as a PNG. Save
 * runs both halves: a rectangle without area leaves Capture as an empty image, which WritePng
 * refuses, so the failure reaches the caller as false.
 */
#include <epoxy/gl.h>

#include "platform/render/Screenshot.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

namespace lf {

PixelImage Screenshot::Capture(const ViewportRect& rect) {
    PixelImage img;
    if (rect.Width <= 0 || rect.Height <= 0) return img;
    img.Width = rect.Width;
    img.Height = rect.Height;
    img.Pixels.resize(static_cast<size_t>(rect.Width) * rect.Height * 4);
    // Packs rows without padding, to match the buffer size above; the setting stays in the GL
    // state afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.X, rect.Y, rect.Width, rect.Height, GL_RGBA, GL_UNSIGNED_BYTE, img.Pixels.data());
    // GL rows run bottom-up; images top-down. Swapped in place, without a second frame's copy.
    const auto row = static_cast<std::ptrdiff_t>(rect.Width) * 4;
    // With five rows, 0 and 4 swap, then 1 and 3, and row 2 stays.
    for (int top = 0, bottom = rect.Height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(img.Pixels.begin() + top * row, img.Pixels.begin() + (top + 1) * row,
                         img.Pixels.begin() + bottom * row);
    return img;
}

bool Screenshot::WritePng(const std::string& path, const PixelImage& image) {
    if (image.Width <= 0 || image.Height <= 0) return false;
    // The writer gets a bare pointer without a length, so a buffer too short for its stated size
    // must be turned away here.
    if (image.Pixels.size() < static_cast<size_t>(image.Width) * image.Height * 4) return false;
    return PngWriter::Write(path, image.Width, image.Height, image.Pixels.data());
}

bool Screenshot::Save(const std::string& path, const ViewportRect& rect) {
    PixelImage img = Capture(rect);
    bool ok = WritePng(path, img);
    if (ok)
        Log::Info("Screenshot: " + path + " (" + std::to_string(img.Width) + "x" +
                  std::to_string(img.Height) + ")");
    else
        Log::Error("Screenshot: cannot write " + path);
    return ok;
}

}  // namespace lf

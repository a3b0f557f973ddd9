#include <epoxy/gl.h>

#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "platform/core/Log.h"

namespace lf {

PixelImage Screenshot::Capture(const ViewportRect& rect) {
    PixelImage img;
    if (rect.Width <= 0 || rect.Height <= 0) return img;
    img.Width = rect.Width;
    img.Height = rect.Height;
    img.Pixels.resize(static_cast<size_t>(rect.Width) * rect.Height * 4);
    std::vector<uint8_t> raw(img.Pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.X, rect.Y, rect.Width, rect.Height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom-up; images top-down.
    const size_t row = static_cast<size_t>(rect.Width) * 4;
    for (int y = 0; y < rect.Height; ++y)
        std::memcpy(&img.Pixels[static_cast<size_t>(y) * row],
                    &raw[static_cast<size_t>(rect.Height - 1 - y) * row], row);
    return img;
}

bool Screenshot::WritePng(const std::string& path, const PixelImage& image) {
    if (image.Width <= 0 || image.Height <= 0) return false;
    return stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Pixels.data(), image.Width * 4) !=
           0;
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

#include "platform/ui/UiTexture.h"

#include <atomic>

namespace lf {
namespace {
// Textures may be painted off the main thread (the UI atlas is, at start-up).
std::atomic<uint64_t> nextTextureId{1};
}

UiTexture::UiTexture() : id(nextTextureId++) {}

void UiTexture::Resize(int w, int h, Format f) {
    width = w;
    height = h;
    format = f;
    pixels.assign(static_cast<size_t>(w) * h * BytesPerPixel(), 0);
    Touch();
}

}  // namespace lf

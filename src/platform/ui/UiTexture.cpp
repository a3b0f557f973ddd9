#include "platform/ui/UiTexture.h"

namespace lf {
namespace {
uint64_t nextTextureId = 1;
}

UiTexture::UiTexture() : id(nextTextureId++) {}

void UiTexture::Resize(int w, int h) {
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    Touch();
}

}  // namespace lf

#pragma once
#include <string>

#include <glm/glm.hpp>

namespace lf {

struct UiTexture;

// A named region of an atlas texture. Uv is (u0, v0, u1, v1) with v0 at the region's top row;
// Border (left, bottom, right, top, in pixels) marks the part kept unscaled when 9-sliced.
struct Sprite {
    std::string Name;
    const UiTexture* Texture = nullptr;
    glm::vec4 Uv{0.f, 0.f, 1.f, 1.f};
    glm::ivec2 PixelSize{0};
    glm::vec4 Border{0.f};
};

}  // namespace lf

#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace lf {

// Scene-wide look that content sets per location: flat sky and the linear fog that
// swallows the road's end.
struct RenderSettings {
    bool FogEnabled = false;
    glm::vec4 FogColor{0.75f, 0.85f, 0.95f, 1.f};
    float FogStart = 30.f;  // world units from the camera
    float FogEnd = 90.f;
    // When set, every camera of the scene clears to this instead of its own background.
    std::optional<glm::vec4> BackgroundColor;
};

}  // namespace lf

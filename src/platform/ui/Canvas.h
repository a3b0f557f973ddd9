#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

namespace lf {

// The root of a UI tree: a 1080x1920 reference canvas scaled to the game viewport by its
// height (scale = viewport height / 1920) and centred horizontally, so the 9:16 layout keeps
// its proportions on any window.
class Canvas : public Component {
public:
    static constexpr float ReferenceWidth = 1080.f;
    static constexpr float ReferenceHeight = 1920.f;

    void SetViewport(const UiViewport& viewport);
    const UiViewport& Viewport() const { return viewport; }
    float ScaleFactor() const { return scale; }
    // Screen pixel of the canvas origin (its bottom-left corner).
    glm::vec2 ScreenOrigin() const { return origin; }

    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const { return (screenPoint - origin) / scale; }
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return origin + canvasPoint * scale; }

    static UiRect ReferenceRect() { return {{0.f, 0.f}, {ReferenceWidth, ReferenceHeight}}; }
    static UiFrame RootFrame() { return {{0.f, 0.f}, {1.f, 1.f}, ReferenceRect()}; }

private:
    UiViewport viewport{};
    float scale = 0.5f;
    glm::vec2 origin{0.f};
};

}  // namespace lf

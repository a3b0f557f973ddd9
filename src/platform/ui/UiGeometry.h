#pragma once
#include <glm/glm.hpp>

namespace lf {

// Canvas space: 1080 x 1920 reference units, origin at the bottom-left, y up.
// Screen space: window pixels, origin at the bottom-left, y up (as GL viewports).
struct UiRect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        glm::vec2 a = glm::min(min, min + size), b = glm::max(min, min + size);
        return p.x >= a.x && p.y >= a.y && p.x <= b.x && p.y <= b.y;
    }
};

// Where a RectTransform sits: its own rectangle (pivot at 0) and the map from its
// local space to canvas space (uniform per axis, no rotation).
struct UiFrame {
    glm::vec2 origin{0.f};
    glm::vec2 scale{1.f};
    UiRect local;

    glm::vec2 ToCanvas(glm::vec2 p) const { return origin + p * scale; }
    glm::vec2 ToLocal(glm::vec2 canvasPoint) const { return (canvasPoint - origin) / scale; }
    UiRect CanvasRect() const { return {ToCanvas(local.min), local.size * scale}; }
};

// Screen rectangle the canvas is drawn into (pixels, bottom-left origin).
struct UiViewport {
    float x = 0.f, y = 0.f, width = 540.f, height = 960.f;
};

}  // namespace lf

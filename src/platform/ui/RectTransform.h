#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

namespace lf {

class Canvas;

// The UI rectangle of an object, laid out inside its parent's RectTransform (or the whole
// canvas when the parent has none):
//   anchors (fractions of the parent rect) -> anchor box; size = anchor box size + SizeDelta;
//   the pivot (fraction of the own rect) sits at lerp(anchor box, Pivot) + AnchoredPosition.
// Local scale is the GameObject's transform scale (x, y), so scale tweens apply to it.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 SizeDelta{100.f};

    glm::vec2 AnchoredPosition() const { return {anchored.x, anchored.y}; }
    void SetAnchoredPosition(glm::vec2 p) { anchored = {p.x, p.y, anchored.z}; }
    glm::vec3 AnchoredPosition3D() const { return anchored; }
    void SetAnchoredPosition3D(glm::vec3 p) { anchored = p; }

    glm::vec3 LocalScale() const;
    void SetLocalScale(glm::vec3 s);
    // A second, purely visual scale (a pressed button), kept apart from tweened scales.
    float VisualScale = 1.f;

    // Sets anchors, pivot and position in one go; handy for scene builders.
    RectTransform& Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                       glm::vec2 sizeDelta);
    // Stretch over the whole parent rect.
    RectTransform& Stretch();

    // Size of the own rect in local (unscaled) units, and its inverse via SizeDelta.
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size);

    // The frame relative to a given parent frame, and the full chain up to the canvas.
    UiFrame ResolveFrame(const UiFrame& parent) const;
    UiFrame Frame() const;
    UiRect CanvasRect() const { return Frame().CanvasRect(); }
    bool Contains(glm::vec2 canvasPoint) const { return CanvasRect().Contains(canvasPoint); }
    // Canvas point -> point in this rect's local space (pivot at 0).
    glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const { return Frame().ToLocal(canvasPoint); }

    RectTransform* ParentRect() const;
    Canvas* GetCanvas() const;

private:
    UiFrame ParentFrame() const;
    glm::vec3 anchored{0.f};
};

}  // namespace lf

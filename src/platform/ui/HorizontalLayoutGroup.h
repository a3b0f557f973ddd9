#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace lf {

// Lines up the active children of its rect from left to right: padding, then each child at
// its own width (at least its LayoutElement's minimum) with Spacing between; the row as a
// whole and each child vertically are placed by ChildAlignment. Children are re-anchored to
// the parent's top-left. Rebuilt every LateUpdate, or at once with Rebuild().
class HorizontalLayoutGroup : public Component {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    struct Padding {
        float Left = 0.f, Right = 0.f, Top = 0.f, Bottom = 0.f;
    };

    float Spacing = 0.f;
    Padding Pad;
    Alignment ChildAlignment = Alignment::UpperLeft;

    void Rebuild();

protected:
    void LateUpdate() override { Rebuild(); }
};

}  // namespace lf

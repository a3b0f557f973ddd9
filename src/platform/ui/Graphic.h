#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace lf {

// Base of everything the canvas draws. Colour is straight alpha; Tint is a second multiplier
// owned by buttons (pressed and disabled looks), so it never fights colour tweens.
class Graphic : public Component {
public:
    glm::vec4 Color{1.f};
    glm::vec4 Tint{1.f};
    bool RaycastTarget = true;

    float Alpha() const { return Color.a; }
    void SetAlpha(float a) { Color.a = a; }
};

}  // namespace lf

#pragma once
#include <glm/vec4.hpp>

namespace lf {

// One paint of the car catalogue; its position in the list is the colour index stored per car.
struct CarColor {
    glm::vec4 uiColor{1.f};            // the swatch in the paint tab
    glm::vec4 carColor{1.f};           // body
    glm::vec4 carColorHighlight{1.f};  // lit tone
    glm::vec4 carColorShadow{1.f};     // shaded tone
};

}  // namespace lf

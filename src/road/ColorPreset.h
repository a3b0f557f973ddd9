#pragma once
#include <glm/vec4.hpp>

namespace lf {

// One three-tone paint for enemy cars or characters ("_Color", "_HColor", "_SColor").
struct ColorPreset {
    glm::vec4 botColor{1.f};
    glm::vec4 botColorHighlight{1.f};
    glm::vec4 botColorShadow{1.f};
};

}  // namespace lf

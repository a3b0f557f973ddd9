#pragma once
#include <string>

#include <glm/glm.hpp>

namespace lf {

class Canvas;
class GameObject;
class Image;
class Label;
class RectTransform;
class Scene;

// Small helpers for building UI trees in content code.
namespace UiBuild {
// A canvas root with an input dispatcher.
Canvas* MakeCanvas(Scene& scene, const std::string& name);
// A child rect anchored at `anchor` (0..1 of the parent) with the given size in canvas units.
RectTransform* MakeRect(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size);
Image* MakePanel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 glm::vec4 color);
Label* MakeLabel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 const std::string& text, float fontSize, glm::vec4 color = glm::vec4(1.f));
}  // namespace UiBuild

}  // namespace lf

#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace lf {

class SpritePainter;

// The dark rim the UI icons carry under their shapes.
namespace IconOutline {

inline constexpr glm::vec4 Ink{0.09f, 0.08f, 0.11f, 1.f};

// A polygon over its rim: the polygon pushed out from its centre by `rim`.
void Outlined(SpritePainter& p, const std::vector<glm::vec2>& pts, glm::vec4 color, float rim = 6.f);
// A stroke over a stroke `rim` wider on each side.
void OutlinedLine(SpritePainter& p, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color, float rim = 5.f);
// A rounded box over its rim.
void OutlinedBox(SpritePainter& p, float x, float y, float w, float h, float radius, glm::vec4 color, float rim);

}  // namespace IconOutline
}  // namespace lf

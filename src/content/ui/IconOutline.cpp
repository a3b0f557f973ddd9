/*
 * Paints shapes with a dark rim by filling a larger dark shape first and the coloured one over it.
 */
#include "content/ui/IconOutline.h"

#include "platform/ui/SpritePainter.h"

namespace lf::IconOutline {

void Outlined(SpritePainter& p, const std::vector<glm::vec2>& pts, glm::vec4 color, float rim) {
    glm::vec2 c{0.f};
    for (glm::vec2 q : pts) c += q;
    c /= static_cast<float>(pts.size());
    std::vector<glm::vec2> grown = pts;
    for (glm::vec2& q : grown) {
        // Each point moves away from the average of all points: one at (3, 4) from it with a rim
        // of 5 goes to (6, 8). A point exactly on the average stays, as it has no direction to
        // move in.
        const glm::vec2 d = q - c;
        const float len = glm::length(d);
        if (len > 0.f) q += d / len * rim;
    }
    p.FillPolygon(grown, Ink);
    p.FillPolygon(pts, color);
}

void OutlinedLine(SpritePainter& p, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color, float rim) {
    p.Line(a, b, width + 2.f * rim, Ink);
    p.Line(a, b, width, color);
}

void OutlinedBox(SpritePainter& p, float x, float y, float w, float h, float radius, glm::vec4 color, float rim) {
    p.FillRoundedRect(x - rim, y - rim, w + 2.f * rim, h + 2.f * rim, radius + rim, Ink);
    p.FillRoundedRect(x, y, w, h, radius, color);
}

}  // namespace lf::IconOutline

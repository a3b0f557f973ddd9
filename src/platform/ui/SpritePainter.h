#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

namespace lf {

// Draws one procedural sprite into its own RGBA buffer with anti-aliased shapes.
// Pixel coordinates: origin at the top-left, y down; colours are straight-alpha 0..1.
// Erase mode cuts holes (alpha reduced by coverage) instead of painting.
class SpritePainter {
public:
    SpritePainter(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return rgba; }
    glm::vec4 PixelAt(int x, int y) const;

    void SetErase(bool erase) { eraseMode = erase; }

    void FillRect(float x, float y, float w, float h, glm::vec4 color);
    void FillRoundedRect(float x, float y, float w, float h, float radius, glm::vec4 color);
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float lineWidth,
                           glm::vec4 color);
    void FillCircle(float cx, float cy, float r, glm::vec4 color);
    void Ring(float cx, float cy, float r, float lineWidth, glm::vec4 color);
    void Line(glm::vec2 a, glm::vec2 b, float lineWidth, glm::vec4 color);
    void FillPolygon(std::initializer_list<glm::vec2> points, glm::vec4 color);
    void FillPolygon(const std::vector<glm::vec2>& points, glm::vec4 color);
    // A star with `points` tips; rotation in degrees, 0 puts a tip straight up.
    void FillStar(float cx, float cy, float outerR, float innerR, int points, glm::vec4 color,
                  float rotation = 0.f);
    // Teeth around a disc, for gears and saw blades.
    void FillGear(float cx, float cy, float r, float toothDepth, int teeth, glm::vec4 color);

private:
    template <class Sdf>
    void Shade(glm::vec2 lo, glm::vec2 hi, glm::vec4 color, Sdf sdf);
    void Blend(int x, int y, glm::vec4 color, float coverage);

    int width, height;
    bool eraseMode = false;
    std::vector<uint8_t> rgba;
};

}  // namespace lf

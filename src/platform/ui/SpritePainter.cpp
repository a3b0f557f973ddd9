/*
 * Rasterises shapes into an 8-bit RGBA buffer by signed distance. Each public shape call supplies
 * a bounding box and a distance function, Shade turns the distance at each pixel centre into
 * coverage, and Blend mixes the colour in. Shapes go over what is already there, so call order
 * matters, and the painter's erase flag decides whether coverage adds colour or takes alpha away.
 */
#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace lf {
namespace {
// Negative inside, zero on the edge, positive outside. The radius is capped at the smaller half
// extent: r 50 on a 40 x 20 box acts as 10 and gives a pill.
float SdRoundedBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float r) {
    r = std::min(r, std::min(half.x, half.y));
    glm::vec2 q = glm::abs(p - center) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    // A zero-length segment keeps h at 0 instead of dividing by zero, so a line with both ends
    // equal becomes a round dot.
    float h = glm::dot(ba, ba) > 0.f ? std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f) : 0.f;
    return glm::length(pa - ba * h);
}
// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// comes from an even-odd crossing count, so an outline that overlaps itself gets holes.
float SdPolygon(glm::vec2 p, const glm::vec2* v, size_t n) {
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        float t = glm::dot(e, e) > 0.f ? std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f) : 0.f;
        glm::vec2 b = w - e * t;
        d = std::min(d, glm::dot(b, b));
        // Comparing both ends with the same > counts a shared corner once and skips horizontal
        // edges, so the division below never meets a zero height.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.f : 1.f) * std::sqrt(d);
}
void Bounds(const glm::vec2* v, size_t n, glm::vec2& lo, glm::vec2& hi) {
    lo = hi = v[0];
    for (size_t i = 1; i < n; ++i) {
        lo = glm::min(lo, v[i]);
        hi = glm::max(hi, v[i]);
    }
}
}  // namespace

SpritePainter::SpritePainter(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

glm::vec4 SpritePainter::PixelAt(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

// Does no bounds check: x and y must lie in the buffer, which Shade's clipping ensures.
void SpritePainter::Blend(int x, int y, glm::vec4 c, float coverage) {
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    float dstA = p[3] / 255.f;
    if (eraseMode) {
        // Only alpha changes; the colour bytes stay and c is ignored. Coverage 0.25 takes alpha
        // 200 to 150.
        p[3] = static_cast<uint8_t>(std::lround(dstA * (1.f - coverage) * 255.f));
        return;
    }
    float a = c.a * coverage;
    float outA = a + dstA * (1.f - a);
    if (outA <= 0.f) return;
    for (int i = 0; i < 3; ++i) {
        float dst = p[i] / 255.f;
        // Dividing by outA keeps the result straight-alpha: half-transparent white over an empty
        // pixel stores colour 255 with alpha 128, not a grey.
        float v = (c[i] * a + dst * dstA * (1.f - a)) / outA;
        p[i] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    }
    p[3] = static_cast<uint8_t>(std::lround(std::clamp(outA, 0.f, 1.f) * 255.f));
}

template <class Sdf>
void SpritePainter::Shade(glm::vec2 lo, glm::vec2 hi, glm::vec4 color, Sdf sdf) {
    // One pixel of margin keeps the soft edge; clipping to the buffer lets shapes hang over the
    // sprite's border.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x - 1.f)));
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y - 1.f)));
    int x1 = std::min(width - 1, static_cast<int>(std::ceil(hi.x + 1.f)));
    int y1 = std::min(height - 1, static_cast<int>(std::ceil(hi.y + 1.f)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Distance -0.5 gives coverage 1, 0 gives 0.5 and 0.5 gives 0, so an edge fades over
            // one pixel.
            float cov = std::clamp(0.5f - sdf(glm::vec2(x + 0.5f, y + 0.5f)), 0.f, 1.f);
            if (cov > 0.f) Blend(x, y, color, cov);
        }
}

void SpritePainter::FillRect(float x, float y, float w, float h, glm::vec4 color) {
    FillRoundedRect(x, y, w, h, 0.f, color);
}

void SpritePainter::FillRoundedRect(float x, float y, float w, float h, float r, glm::vec4 color) {
    glm::vec2 c{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f, h * 0.5f};
    Shade({x, y}, {x + w, y + h}, color, [=](glm::vec2 p) { return SdRoundedBox(p, c, half, r); });
}

void SpritePainter::StrokeRoundedRect(float x, float y, float w, float h, float r, float lw,
                                      glm::vec4 color) {
    // Pulled in by half the line width so the stroke stays inside the rectangle: w 40 and lw 4
    // give a half width of 18 and a band from 16 to 20.
    glm::vec2 c{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f - lw * 0.5f, h * 0.5f - lw * 0.5f};
    float rr = std::max(0.f, r - lw * 0.5f);
    Shade({x, y}, {x + w, y + h}, color,
          [=](glm::vec2 p) { return std::fabs(SdRoundedBox(p, c, half, rr)) - lw * 0.5f; });
}

void SpritePainter::FillCircle(float cx, float cy, float r, glm::vec4 color) {
    glm::vec2 c{cx, cy};
    Shade(c - r, c + r, color, [=](glm::vec2 p) { return glm::length(p - c) - r; });
}

void SpritePainter::Ring(float cx, float cy, float r, float lw, glm::vec4 color) {
    glm::vec2 c{cx, cy};
    // The line is centred on r, so r 10 with lw 4 covers radii 8 to 12.
    float e = r + lw * 0.5f;
    Shade(c - e, c + e, color, [=](glm::vec2 p) { return std::fabs(glm::length(p - c) - r) - lw * 0.5f; });
}

void SpritePainter::Line(glm::vec2 a, glm::vec2 b, float lw, glm::vec4 color) {
    float e = lw * 0.5f;
    Shade(glm::min(a, b) - e, glm::max(a, b) + e, color, [=](glm::vec2 p) { return SdSegment(p, a, b) - e; });
}

void SpritePainter::FillPolygon(std::initializer_list<glm::vec2> points, glm::vec4 color) {
    FillPolygon(std::vector<glm::vec2>(points), color);
}

void SpritePainter::FillPolygon(const std::vector<glm::vec2>& v, glm::vec4 color) {
    // Also keeps Bounds and SdPolygon, which read v[0], away from an empty list.
    if (v.size() < 3) return;
    glm::vec2 lo, hi;
    Bounds(v.data(), v.size(), lo, hi);
    Shade(lo, hi, color, [&](glm::vec2 p) { return SdPolygon(p, v.data(), v.size()); });
}

void SpritePainter::FillStar(float cx, float cy, float outerR, float innerR, int points, glm::vec4 color,
                             float rotation) {
    std::vector<glm::vec2> v;
    // Tips and notches alternate, so a step is half the tip spacing: 36 degrees for 5 points.
    const float step = 3.14159265f / points;
    const float base = rotation * 3.14159265f / 180.f - 3.14159265f / 2.f;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outerR : innerR;
        float a = base + step * i;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    FillPolygon(v, color);
}

void SpritePainter::FillGear(float cx, float cy, float r, float toothDepth, int teeth, glm::vec4 color) {
    FillCircle(cx, cy, r, color);
    const float step = 2.f * 3.14159265f / teeth;
    for (int i = 0; i < teeth; ++i) {
        float a = step * i;
        glm::vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        // A quarter step each side makes a tooth about half the pitch wide. It starts at 0.8 r,
        // inside the disc, to leave no seam; a translucent colour blends twice in that overlap.
        float halfW = r * std::sin(step * 0.25f);
        glm::vec2 c{cx, cy};
        FillPolygon(
            {c + dir * (r * 0.8f) + side * halfW * 1.2f, c + dir * (r + toothDepth) + side * halfW * 0.8f,
             c + dir * (r + toothDepth) - side * halfW * 0.8f, c + dir * (r * 0.8f) - side * halfW * 1.2f},
            color);
    }
}

}  // namespace lf

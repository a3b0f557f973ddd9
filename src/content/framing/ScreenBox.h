#pragma once
#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace lf {

// A rectangle on the screen in viewport fractions (0..1, y up from the bottom), as the aiming
// cursor's clamp measures the screen. Starts empty; points and boxes grow it.
struct ScreenBox {
    glm::vec2 Min{1e9f};
    glm::vec2 Max{-1e9f};

    bool Empty() const { return Min.x > Max.x || Min.y > Max.y; }
    void Add(glm::vec2 p) {
        Min = glm::min(Min, p);
        Max = glm::max(Max, p);
    }
    void Add(const ScreenBox& b) {
        if (b.Empty()) return;
        Add(b.Min);
        Add(b.Max);
    }
    // Whole inside [lo, hi] on both axes; an empty box is inside nothing.
    bool Inside(glm::vec2 lo, glm::vec2 hi) const {
        return !Empty() && Min.x >= lo.x && Min.y >= lo.y && Max.x <= hi.x && Max.y <= hi.y;
    }
    // How far apart the two boxes are: positive when a gap separates them (the wider gap of the
    // two axes); when they overlap, minus the shortest move along one axis that parts them.
    float Separation(const ScreenBox& o) const {
        const float gx = std::max(o.Min.x - Max.x, Min.x - o.Max.x);
        const float gy = std::max(o.Min.y - Max.y, Min.y - o.Max.y);
        return std::max(gx, gy);
    }
};

}  // namespace lf

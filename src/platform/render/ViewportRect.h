#pragma once

namespace lf {

// A pixel rectangle of the drawable, origin bottom-left (as GL counts).
struct ViewportRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool Contains(float px, float py) const {
        return px >= X && py >= Y && px < X + Width && py < Y + Height;
    }
    float Aspect() const { return Height > 0 ? static_cast<float>(Width) / static_cast<float>(Height) : 1.f; }
    bool operator==(const ViewportRect&) const = default;
};

}  // namespace lf

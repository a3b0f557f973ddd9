#pragma once
#include <string_view>

#include <glm/vec2.hpp>

namespace lf {

// How big a label's text comes out, in canvas units, and the size it shrinks to so that it fits
// its rectangle. Measured with the glyph atlas the UI renderer draws that size with (the atlas
// depends on canvas units per screen pixel), so what is measured is what is drawn.
class TextLayout {
public:
    // Width of the widest line, and height from the first line's top to the last line's ascent
    // (where capitals end), at fontSize with the outline on both sides; zero when the font cannot
    // be opened.
    static glm::vec2 Measure(std::string_view text, float fontSize, float outline, float canvasScale);
    // fontSize when the text fits box at that size, else the largest smaller size that fits (the
    // outline counted at its full width).
    static float FitFontSize(std::string_view text, float fontSize, float outline, glm::vec2 box, float canvasScale);
};

}  // namespace lf

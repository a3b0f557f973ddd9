#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace lf {

// Text in the game's bold face with a dark outline. Font size is in canvas units; the glyphs
// come from a FontAtlas built once per pixel size. Line breaks split lines. A text too big for
// the label's rectangle is drawn smaller until it fits (a long translation stays on its button).
class Label : public Graphic {
public:
    enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    Label() { RaycastTarget = false; }

    // The player's text size: every label asks for FontSize times this (and still shrinks to fit).
    static inline float TextScale = 1.f;

    std::string Text;
    float FontSize = 48.f;
    Align Alignment = Align::Center;
    glm::vec4 OutlineColor{0.08f, 0.08f, 0.1f, 1.f};
    float OutlineWidth = 3.f;  // canvas units; 0 draws none
    bool ShrinkToFit = true;
    // Off for a label that shows a size itself (the text-size choice's sample letters).
    bool FollowsTextSize = true;

    void SetText(std::string t) { Text = std::move(t); }
    // The size the label asks for before shrinking to fit.
    float WantedSize() const { return FollowsTextSize ? FontSize * TextScale : FontSize; }
    const std::string& GetText() const { return Text; }
};

}  // namespace lf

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

    std::string Text;
    float FontSize = 48.f;
    Align Alignment = Align::Center;
    glm::vec4 OutlineColor{0.08f, 0.08f, 0.1f, 1.f};
    float OutlineWidth = 3.f;  // canvas units; 0 draws none
    bool ShrinkToFit = true;

    void SetText(std::string t) { Text = std::move(t); }
    const std::string& GetText() const { return Text; }
};

}  // namespace lf

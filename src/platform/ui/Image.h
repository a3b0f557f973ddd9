#pragma once
#include "platform/ui/Graphic.h"

namespace lf {

struct Sprite;

// A sprite (or a flat colour when none) stretched over its rect. Sliced keeps the sprite's
// borders unscaled; Filled shows FillAmount of it, from the left or clockwise from the top.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    const Sprite* SpriteRef = nullptr;
    Type ImageType = Type::Simple;
    FillMethod Fill = FillMethod::Horizontal;
    float FillAmount = 1.f;
    // Canvas units per sprite border pixel when sliced.
    float BorderScale = 1.f;

    void SetSprite(const Sprite* s) { SpriteRef = s; }
};

}  // namespace lf

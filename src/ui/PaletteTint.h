#pragma once
#include "feedback/ColorPalette.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Graphic;

// Keeps one graphic in the colour of its role under the player's palette: set when it is
// enabled and again whenever the palette changes. The graphic's colour when the tint is added
// is the standard one.
class PaletteTint : public BaseBehaviour {
public:
    // Adds the tint to the graphic's object, remembering its current colour as the standard one.
    static PaletteTint* Add(Graphic* target, PaletteRole role);

    Graphic* target = nullptr;
    PaletteRole role = PaletteRole::PlayerHealth;
    glm::vec4 standard{1.f};

    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription changed;
};

}  // namespace lf

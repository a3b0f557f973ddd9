/*
 * Builds the car paints: one material per catalogue colour, in the same order, so that a colour
 * index also picks its material.
 */
#include "garage/CarUnlockSO.h"

#include "platform/render/Material.h"

namespace lf {

std::vector<std::shared_ptr<Material>> CarUnlockSO::GenerateAvailableColors() const {
    std::vector<std::shared_ptr<Material>> mats;
    mats.reserve(_carColors.size());
    for (const CarColor& c : _carColors) {
        // Each paint needs its own material, or the tones set below would overwrite those of the
        // paint before.
        std::shared_ptr<Material> m = carPaintMat ? carPaintMat->Clone() : std::make_shared<Material>("CarPaint");
        m->SetColor(Material::ColorName, c.carColor);
        m->SetColor(Material::HighlightName, c.carColorHighlight);
        m->SetColor(Material::ShadowName, c.carColorShadow);
        mats.push_back(std::move(m));
    }
    return mats;
}

}  // namespace lf

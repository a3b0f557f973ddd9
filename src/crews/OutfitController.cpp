/*
 * Dresses a character at random: mesh slots are filled first, then the character type settles the
 * helmet, which in turn decides whether helmets or hair may show. A mask is picked either way.
 */
#include "crews/OutfitController.h"

#include "core/RemoteGameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/MeshFilter.h"

namespace lf {

namespace {

// Shows only the chosen entry, and that one only when `show`.
void ShowOne(const std::vector<GameObject*>& list, int chosen, bool show) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(show && static_cast<int>(i) == chosen);
}

}  // namespace

void OutfitController::SetupOutfit(AnimationType type) {
    for (auto& slot : _configs) {
        if (!slot.renderer || slot.availableOutfits.empty()) continue;
        // A slot that may be empty changes its mesh only on a draw of 50 or less, about half the
        // time.
        if (!slot.canBeEmpty || Random::Range(0.f, 100.f) <= 50.f) {
            int i = Random::Range(0, static_cast<int>(slot.availableOutfits.size()));
            slot.renderer->SetMesh(slot.availableOutfits[static_cast<size_t>(i)]);
        }
    }

    // BikersHelmed works as a percentage: at 30, roughly 30 bikers in 100 wear a helmet.
    if (type == AnimationType::CarDriver)
        IsHelmetOn = true;
    else if (type == AnimationType::BikeDriver)
        IsHelmetOn = Random::Range(0.f, 100.f) <= RemoteGameConfig::Current().BikersHelmed;
    else
        IsHelmetOn = false;

    // ShowOne only compares these indexes with positions, so an empty list is simply left alone.
    const int helmet = Random::Range(0, static_cast<int>(helmets.size()));
    const int hair = Random::Range(0, static_cast<int>(hairs.size()));
    const int mask = Random::Range(0, static_cast<int>(masks.size()));
    ShowOne(helmets, helmet, IsHelmetOn);
    ShowOne(hairs, hair, !IsHelmetOn);
    ShowOne(masks, mask, true);
}

}  // namespace lf

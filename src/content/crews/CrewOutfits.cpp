#include "content/crews/CrewOutfits.h"

#include "crews/OutfitController.h"
#include "platform/core/GameObject.h"

namespace lf {

OutfitController* AddOutfitController(GameObject* root, std::vector<GameObject*> helmets,
                                      std::vector<GameObject*> hairs, std::vector<GameObject*> masks) {
    auto* o = root->AddComponent<OutfitController>();
    o->helmets = std::move(helmets);
    o->hairs = std::move(hairs);
    o->masks = std::move(masks);
    // Mannequins are coloured per character when built; the crew paint would flatten their parts.
    o->dontUpdateMats = true;
    return o;
}

}  // namespace lf

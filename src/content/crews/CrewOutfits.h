#pragma once
#include <vector>

namespace lf {

class GameObject;
class OutfitController;

// Kept apart from the mannequin builder: the two outfit records share a name.
// Null entries in a list stand for "none of these" (bald, no mask).
OutfitController* AddOutfitController(GameObject* root, std::vector<GameObject*> helmets,
                                      std::vector<GameObject*> hairs, std::vector<GameObject*> masks);

}  // namespace lf

#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "crews/OutfitConfig.h"
#include "platform/core/BaseBehaviour.h"

namespace lf {

class GameObject;

// Dresses a character at random: outfit meshes, one helmet or one hair, one mask.
class OutfitController : public BaseBehaviour {
public:
    // Set in the scene.
    std::vector<OutfitConfig> _configs;
    std::vector<GameObject*> helmets;
    std::vector<GameObject*> hairs;
    std::vector<GameObject*> masks;
    bool dontUpdateMats = false;  // the character keeps its own materials

    bool IsHelmetOn = false;

    // Car drivers always wear a helmet, bikers by the remote chance, everyone else never.
    void SetupOutfit(AnimationType type);
};

}  // namespace lf

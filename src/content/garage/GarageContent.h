#pragma once
#include "core/GameEnums.h"
#include "platform/core/Template.h"

namespace lf {

class CarDecorUpgrades;
class CarUnlockSO;
class GameObject;
class PlayerCarConfig;
class UnlocksManager;
struct PlayerPaintsTuning;

// The garage's catalogues: the nine player cars in unlock order (road view and showroom model),
// the paints, and the decor pages of every decor type.
class GarageContent {
public:
    static CarUnlockSO CarCatalogue(const PlayerPaintsTuning& paints);
    static CarDecorUpgrades DecorCatalogue();
    // The car as shown off the road: its model dressed by the unlock store, no colliders or guns.
    static Template<PlayerCarConfig> ShowroomCar(PlayerCarType type);

    static void Configure(UnlocksManager& unlocks, const PlayerPaintsTuning& paints);
    // An object "UnlocksManager" under `parent` with the built-in catalogues.
    static UnlocksManager* AddUnlocksManager(GameObject* parent);
};

}  // namespace lf

#pragma once
#include <vector>

#include "platform/core/BaseBehaviour.h"
#include "road/DecorShopCharSlot.h"

namespace lf {

class BoxCollider;
class CarDriverBase;

// A roadside decor shop: its building, the volume in front of it where the player's car stops,
// and the shopkeepers, who never fight.
class DecorShop : public BaseBehaviour {
public:
    BoxCollider* shopCollider = nullptr;
    std::vector<DecorShopCharSlot> charSlots;

    BoxCollider* ShopCollider() const { return shopCollider; }
    void OnShopCreated();
    void UpdateCharAnimations();

    const std::vector<CarDriverBase*>& GeneratedChars() const { return _generatedChars; }

private:
    // Children of the shop's slots: they go with it.
    std::vector<CarDriverBase*> _generatedChars;
};

}  // namespace lf

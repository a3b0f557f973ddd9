#pragma once

namespace lf {

class Button;
class DecorShopSlotRoot;
class GameObject;

// The decor shop panel of the main screen: three buy offers and, with upgrades on, three
// upgrade offers, in a frame that keeps its top edge while its height follows the offers; the
// continue button under it.
class DecorShopLayout {
public:
    static constexpr int BuySlots = 3;
    static constexpr int UpgradeSlots = 3;

    static DecorShopSlotRoot* Build(GameObject* parent, Button** continueButton);
};

}  // namespace lf

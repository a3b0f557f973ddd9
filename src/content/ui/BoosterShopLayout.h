#pragma once

namespace lf {

class BoosterShopSlotRoot;
class Button;
class GameObject;

// The booster shop panel of the in-run screen: three booster slots over a continue button.
class BoosterShopLayout {
public:
    static constexpr int SlotCount = 3;

    // The panel starts hidden; `close` is its continue button.
    static BoosterShopSlotRoot* Build(GameObject* parent, Button** close);
};

}  // namespace lf

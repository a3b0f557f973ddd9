#pragma once
#include "ui/ShopTabType.h"

namespace lf {

class Button;
class GameObject;
class ShopTabBase;

// One tab of the garage: its header looks, its header button and its page.
struct ShopPageConfig {
    ShopTabType type = ShopTabType::None;
    GameObject* selectedRoot = nullptr;
    GameObject* nonSelectedRoot = nullptr;
    Button* tabSelectBtn = nullptr;
    ShopTabBase* shopTab = nullptr;
};

}  // namespace lf

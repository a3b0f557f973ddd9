#pragma once
#include "core/GameEnums.h"

namespace lf {

class Button;
class DecorTab;
class GameObject;
class Label;

// One decor type on the garage's Upgrade page: its header and its pages.
struct UpgradePageConfig {
    CarDecorType type = CarDecorType::None;
    Label* pageName = nullptr;
    GameObject* selectedRoot = nullptr;
    Button* tabSelectBtn = nullptr;
    DecorTab* decortTab = nullptr;
};

}  // namespace lf

#pragma once

namespace lf {

class GameObject;
class MainScreen;

// The "Main" screen's tree: the menu (logo, world strip, buttons, coins) and the battle HUD
// (enemy block at the top, player bars at the bottom, skulls, VS badge, banner, hints), the
// shop panel hosts and the tutorial overlay's template.
class MainScreenLayout {
public:
    static constexpr int SkullCount = 8;
    static MainScreen* Build(GameObject* screensRoot);
};

}  // namespace lf

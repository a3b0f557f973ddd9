#pragma once

namespace lf {

class GameObject;
class LevelFailedScreen;

// The failed screen over the dimmed road: world and "LEVEL n FAILED", continue by video with
// its armor gift, restart, and the options button.
class LevelFailedLayout {
public:
    static LevelFailedScreen* Build(GameObject* screensRoot);
};

}  // namespace lf

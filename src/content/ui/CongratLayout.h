#pragma once

namespace lf {

class CongratScreen;
class GameObject;

// The congratulations screen: titles, the world strip, the reward, the next-car bar, the buttons
// of each ending, the gun-unlock panel, and the 3D stage in front of the camera where the chest,
// the money case and the offered car show (it is on while the screen is).
class CongratLayout {
public:
    static constexpr int GunSlotCount = 3;

    // `camera`: the object of the main camera, which carries the stage. The screen starts hidden;
    // `stage` receives the stage root (the screen manager switches it with the screen).
    static CongratScreen* Build(GameObject* screensRoot, GameObject* camera, GameObject** stage);
};

}  // namespace lf

#pragma once

namespace lf {

class Scene;

// Builds the "Main" scene: physics and tweens, the camera rig and the sun, the game's managers
// with the real vehicles, crews, guns and road, the part-drop tables, the canvas with the cursor
// and the screens, the sound manager, and the hooks that connect them to the screens and the camera.
class GameContent {
public:
    static void BuildMain(Scene& scene);
};

}  // namespace lf

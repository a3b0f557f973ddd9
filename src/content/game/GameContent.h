#pragma once

namespace lf {

class Scene;

// Builds the "Main" scene: physics and tweens, the camera rig and the sun, the game's managers
// with the real vehicles, crews, guns and road, the part-drop tables, the canvas with the cursor
// and the screens, and the sound manager. This is the one place the scene's subsystems are put
// together; they reach each other through the managers' instances, all gone with the scene.
class GameContent {
public:
    static void BuildMain(Scene& scene);
};

}  // namespace lf

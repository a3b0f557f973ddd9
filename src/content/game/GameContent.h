#pragma once

namespace lf {

class Scene;
class SoundBank;

// Builds the "Main" scene: physics and tweens, the camera rig and the sun, the game's managers
// with the real vehicles, crews, guns and road, the part-drop tables, the canvas with the cursor
// and the screens, and the hooks that connect them to sound, haptics and the screens.
class GameContent {
public:
    static void BuildMain(Scene& scene);
    // The clips of the app's audio back end, loaded on first use (once per back end).
    static const SoundBank* Sounds();
};

}  // namespace lf

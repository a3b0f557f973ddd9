#pragma once

namespace lf {

class SceneManager;

// Registers the game's scenes: "Loading" (start-up), "Main" (the game) and "Test" (a fixed
// 3D scene with a UI overlay for render checks).
void RegisterGameScenes(SceneManager& scenes);

}  // namespace lf

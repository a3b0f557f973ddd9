#pragma once

namespace lf {

class BattleHud;
class Canvas;
class GameObject;
class GUIScreenManager;
class RectTransform;
class Scene;

// The "Main" scene's canvas: the aiming cursor, the screen manager with the battle HUD ("Main"),
// the level-complete and failed screens, and the UI managers they use.
class GameUi {
public:
    struct Built {
        Canvas* canvas = nullptr;
        GUIScreenManager* screens = nullptr;
        BattleHud* hud = nullptr;
        RectTransform* cursor = nullptr;
        RectTransform* pointer = nullptr;
    };

    // Managers ("TweensManager", "CurvesManager", "AtlasManager", "GUIScreenManager",
    // "CursorManager", "PlayerInputManager") go under `managers`.
    static Built Build(Scene& scene, GameObject* managers);
};

}  // namespace lf

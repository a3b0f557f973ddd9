#pragma once

namespace lf {

class Canvas;
class GameObject;
class GemsCollect;
class GUIPopupManager;
class GUIScreenManager;
class MainScreen;
class PauseOverlay;
class RectTransform;
class Scene;

// The "Main" scene's canvas, bottom to top: the screens (main, congratulations, failed), the
// flying coins and damage numbers, the aiming cursor, the pause overlay, the popups over their
// dimming overlay, and the stand-in service's ads. Also the UI managers they use.
class GameUi {
public:
    struct Built {
        Canvas* canvas = nullptr;
        GUIScreenManager* screens = nullptr;
        GUIPopupManager* popups = nullptr;
        MainScreen* main = nullptr;
        GemsCollect* gems = nullptr;
        PauseOverlay* pause = nullptr;
        RectTransform* cursor = nullptr;
        RectTransform* pointer = nullptr;
    };

    // Managers ("TweensManager", "CurvesManager", "AtlasManager", "GUIScreenManager",
    // "GUIPopupManager", "GemsCollect", "CursorManager", "PlayerInputManager") go under `managers`.
    static Built Build(Scene& scene, GameObject* managers);
};

}  // namespace lf

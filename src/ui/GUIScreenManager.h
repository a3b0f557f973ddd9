#pragma once
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/ManagerSingleton.h"

namespace lf {

class Canvas;
class GUIScreen;
class RectTransform;
class UIInputDispatcher;

// Shows one full-screen screen at a time. A request made while a change is under way is queued
// (once per id) and replayed with that screen's own delay; UI input is off during a change.
class GUIScreenManager : public ManagerSingleton<GUIScreenManager> {
public:
    static inline Event<ScreenId, ScreenId> OnScreenChanged;       // previous, current: shown
    static inline Event<ScreenId, ScreenId> OnScreenWillBeShown;   // previous, next: accepted
    static inline Event<ScreenId, ScreenId> OnForceScreenChanged;  // offered to observers; never raised
    // Id of the screen last shown (kept after HideCurrentScreen) and of the one before it.
    static inline ScreenId CurrentScreenId = ScreenId::None;
    static inline ScreenId PreviousScreendId = ScreenId::Main;

    // Scene-set.
    Canvas* guiCanvas = nullptr;
    RectTransform* guiCanvasRect = nullptr;
    GameObject* uiParticlesCamera = nullptr;
    std::vector<GUIScreen*> screens;
    ScreenId mainScreen = ScreenId::Main;
    GameObject* screensRoot = nullptr;
    RectTransform* cursorRoot = nullptr;

    void ShowScreenWithId(ScreenId id);
    void ShowScreenWithId(ScreenId id, float delay);
    void HideCurrentScreen();
    GUIScreen* GetScreenById(ScreenId id) const;
    float GetScreenDelay(ScreenId id) const;
    void DequeueScreen();
    void EnableParticlesCamera(bool enable);
    void EnableCursor(bool enable);
    // Puts the cursor marker at a screen point.
    void MoveCursor(glm::vec2 uiPos);

    Canvas* GuiCanvas() const { return guiCanvas; }
    RectTransform* GuiCanvasRect() const { return guiCanvasRect; }
    GUIScreen* CurrentScreen() const { return currentScreen; }
    bool IsInTransition() const { return isInTransition; }
    UIInputDispatcher* CurrentEventSystem();
    const std::deque<ScreenId>& ScreensQueue() const { return screensQueue; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetInTransition(bool value);
    void ShowNow(GUIScreen* screen);

    std::deque<ScreenId> screensQueue;
    GUIScreen* currentScreen = nullptr;
    bool isInTransition = false;
    UIInputDispatcher* eventSystem = nullptr;
};

}  // namespace lf

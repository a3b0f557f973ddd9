#pragma once
#include <vector>

#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Button;
class GameObject;
class Gestures;

// The desktop's back key (Esc, or the back the input layer raises) closes the open popup or,
// when none is open, pauses the game under a "PAUSED" overlay with resume and settings; losing
// the window's focus pauses it too. While paused the game's time scale is held at 0, except
// while a popup is up (popups run their delays and slides in game time).
class PauseOverlay : public BaseBehaviour {
public:
    GameObject* overlayRoot = nullptr;
    Button* resumeButton = nullptr;
    Button* settingsButton = nullptr;
    Gestures* gestures = nullptr;  // the input layer; its instance when not set

    void OnBack();
    void Pause();
    void Resume();
    bool IsPaused() const { return paused; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void HoldTime();
    void ReleaseTime();

    bool paused = false;
    bool popupRequested = false;
    float savedScale = 1.f;
    std::vector<Subscription> subs;
};

}  // namespace lf

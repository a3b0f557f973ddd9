#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "ui/GUIScreen.h"

namespace lf {

class Button;
class GameObject;
class Label;
class VideoWait;

// The screen after the player car is wrecked: continue the same level after a rewarded video
// (health restored, an armor gift), or restart the world (an interstitial may follow). One
// choice per showing; a video that fails opens the choice again.
class LevelFailedScreen : public GUIScreen {
public:
    static constexpr const char* ContinuePlacement = "ad_rewarded_continueWorld";
    static constexpr const char* RestartPlacement = "ad_interstitial_restart";
    static constexpr float ButtonsDelay = 1.f;

    // Scene references.
    Label* worldText = nullptr;
    Label* levelText = nullptr;
    VideoWait* skipBtn = nullptr;
    GameObject* restartRoot = nullptr;
    GameObject* continueRoot = nullptr;
    Label* continueArmor = nullptr;
    Button* restartButton = nullptr;
    Button* optionsButton = nullptr;

    void Show(bool immediately, std::function<void()> action) override;

    void OnSkipClicked();
    void OnRestartBtnClicked();
    void OnOptionsClick();
    bool IsOpened() const { return opened; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void BackToMenu();

    bool opened = false;
    std::vector<Subscription> clicks;
};

}  // namespace lf

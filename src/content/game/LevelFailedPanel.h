#pragma once
#include "platform/core/Event.h"
#include "ui/GUIScreen.h"

namespace lf {

class Button;

// Stand-in failed screen: continue after a rewarded video (the player's choice) or restart the
// world; either way the next level is built.
class LevelFailedPanel : public GUIScreen {
public:
    static constexpr const char* ContinuePlacement = "ad_rewarded_continueWorld";

    Button* continueButton = nullptr;
    Button* restartButton = nullptr;

    void OnContinue();
    void OnRestart();
    static void Restart();
    static void Resurrect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool chosen = false;
    Subscription continueClick;
    Subscription restartClick;
};

}  // namespace lf

#pragma once
#include "platform/core/Event.h"
#include "ui/GUIScreen.h"

namespace lf {

class Button;
class Label;

// Stand-in congratulations screen: "LEVEL COMPLETE", the coins picked up, and a continue button
// that closes the won level (LevelWin), pays its reward and builds the next level.
class LevelCompletePanel : public GUIScreen {
public:
    Button* continueButton = nullptr;
    Label* coinsLabel = nullptr;

    // Closes the won level, pays it, returns to the main screen and builds the next level.
    static void AdvanceLevel();
    void OnContinue();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool continued = false;
    Subscription click;
};

}  // namespace lf

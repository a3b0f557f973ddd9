#pragma once
#include "platform/core/Event.h"
#include "ui/GUIScreen.h"

namespace lf {

class Button;
class Label;

// Stand-in congratulations screen: "LEVEL COMPLETE", the coins picked up, and a continue button
// that pays them and advances to the next level the way the game orders it.
class LevelCompletePanel : public GUIScreen {
public:
    Button* continueButton = nullptr;
    Label* coinsLabel = nullptr;

    // Pays the level's coins, advances the level (and the location after every eighth) and
    // builds the next level.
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

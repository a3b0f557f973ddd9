#pragma once
#include "platform/core/Event.h"
#include "ui/GUIScreen.h"

namespace lf {

struct LevelConfig;
struct RemoteGameConfig;
class Button;
class Label;

// Stand-in congratulations screen: "LEVEL COMPLETE", the coins picked up, and a continue button
// that pays them and advances to the next level the way the game orders it.
class LevelCompletePanel : public GUIScreen {
public:
    Button* continueButton = nullptr;
    Label* coinsLabel = nullptr;

    // What the won level pays: the coins it gathered plus a bonus, bounded by its kind.
    static int LevelCoins(const LevelConfig& config, const RemoteGameConfig& remote);

    // Pays the level's reward, advances the level (and the location after every eighth) and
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

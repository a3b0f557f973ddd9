#pragma once
#include <string>

namespace lf {

// Puts the "Main" scene into a state worth a screenshot, through the same calls the game makes:
// a popup, the pause overlay, banners, damage numbers, a coin flight, the failed screen, the
// failed screen's video, the booster shop, or the congratulations screen in one of its endings
// (complete: the first level's; claim, claim-x3, chest, gun-slots, new-car). Stepped once per
// frame after the scene, like the autoplay bot. States that need a fight start the level
// themselves (on the level that has what they show); the bot may play it meanwhile, but it also
// answers the end screens, so shots of those run without it.
class UiShowcase {
public:
    // A name ending in "-keys" (settings-keys, failed-keys) shows that state, then steps the
    // menu focus with the arrow keys through the window's input path.
    explicit UiShowcase(std::string name);
    void Step();

private:
    bool MenuReady() const;
    void KeysStep();
    bool keys = false;
    int settledFrames = 0;
    bool GarageStep();
    bool DecorShopStep();
    // Builds the level the state needs first; true once it is the one waiting for its tap.
    bool OnTheRightLevel();
    void AtTheEndScreen();
    void PassBase();
    std::string name;
    int frames = 0;
    int fightFrames = 0;
    int baseFrames = 0;
    bool done = false;
    bool rebuilt = false;
    int next = 0;
    int failedAt = -1;
    int openedAt = 0;  // the frame the failed screen was called up, for the video showcase
};

}  // namespace lf

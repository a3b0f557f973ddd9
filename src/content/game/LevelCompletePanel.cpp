/*
 * Shows the reward of the won level, and on the first press of continue closes that level, pays
 * the reward, returns to the main screen and builds the next level.
 */
#include "content/game/LevelCompletePanel.h"

#include <string>

#include "core/LevelManager.h"
#include "core/LevelWin.h"
#include "core/RemoteGameConfig.h"
#include "feedback/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/GUIScreenManager.h"

namespace lf {

// With no level manager or config the label reads +0 and no summary is sent.
void LevelCompletePanel::OnEnable() {
    continued = false;
    LevelManager* levels = LevelManager::Instance();
    LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    const int reward = config ? LevelWin::Reward(*config, RemoteGameConfig::Current()) : 0;
    if (coinsLabel) coinsLabel->SetText("+" + std::to_string(reward));
    if (continueButton) click = continueButton->OnClick.Subscribe([this] { OnContinue(); });
    // The won level's counters, as the failed screen reports a lost one's.
    if (config) config->summary.SendLevelSummaryEvent(true);
}

void LevelCompletePanel::OnDisable() {
    click.Reset();
}

void LevelCompletePanel::OnContinue() {
    if (continued) return;
    continued = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    AdvanceLevel();
}

// Being static, it does not see the continued flag, so a second direct call would advance and pay
// again.
void LevelCompletePanel::AdvanceLevel() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const LevelConfig* config = levels->CurrentLevelConfig();
    // The reward has to be worked out before Advance closes the level it belongs to.
    const int reward = config ? LevelWin::Reward(*config, RemoteGameConfig::Current()) : 0;
    LevelWin::Advance();
    LevelWin::Pay(reward);
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->ShowScreenWithId(ScreenId::Main);
    levels->GenerateNextLevel();
}

}  // namespace lf

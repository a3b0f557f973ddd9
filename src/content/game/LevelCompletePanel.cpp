#include "content/game/LevelCompletePanel.h"

#include <algorithm>
#include <string>

#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "feedback/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "road/PresetManager.h"
#include "ui/GUIScreenManager.h"

namespace lf {

int LevelCompletePanel::LevelCoins(const LevelConfig& config, const RemoteGameConfig& remote) {
    const int gathered = config.addCoins + 10;
    switch (config.flow.type) {
        case LevelType::BossLevel:
            return 10;
        case LevelType::BonusLevel:
            // With the triple claim offered the bonus level pays at least 30; the stand-in has no
            // video, so it pays the single claim.
            if (remote.IsTripleClaimAvailable == 1)
                return std::clamp(gathered, 30, std::max(30, remote.MaxBonusCoins));
            return std::clamp(gathered, 10, 50);
        default:
            return std::clamp(gathered, 10, 50);
    }
}

void LevelCompletePanel::OnEnable() {
    continued = false;
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    const int reward = config ? LevelCoins(*config, RemoteGameConfig::Current()) : 0;
    if (coinsLabel) coinsLabel->SetText("+" + std::to_string(reward));
    if (continueButton) click = continueButton->OnClick.Subscribe([this] { OnContinue(); });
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

void LevelCompletePanel::AdvanceLevel() {
    LevelManager* levels = LevelManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (!levels || !player) return;
    if (const LevelConfig* config = levels->CurrentLevelConfig())
        player->AddCoins(LevelCoins(*config, RemoteGameConfig::Current()), "level_finish");
    levels->GetUiFlowProgress(true);
    const int level = PlayerManager::PlayerLevel();
    if (level % LevelManager::LevelsPerWorldCount == 0)
        if (PresetManager* presets = PresetManager::Instance()) presets->SetNextLocation();
    PlayerManager::SetPlayerLevel(level + 1);
    player->IncreaseLevelsComplete();
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->ShowScreenWithId(ScreenId::Main);
    levels->GenerateNextLevel();
}

}  // namespace lf

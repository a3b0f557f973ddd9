#include "content/game/LevelCompletePanel.h"

#include <string>

#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "road/PresetManager.h"
#include "ui/GUIScreenManager.h"
#include "vehicles/VehicleHooks.h"

namespace lf {

void LevelCompletePanel::OnEnable() {
    continued = false;
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    if (coinsLabel) coinsLabel->SetText("+" + std::to_string(config ? config->addCoins : 0));
    if (continueButton) click = continueButton->OnClick.Subscribe([this] { OnContinue(); });
}

void LevelCompletePanel::OnDisable() {
    click.Reset();
}

void LevelCompletePanel::OnContinue() {
    if (continued) return;
    continued = true;
    VehicleHooks::Get().PlaySound("KZclick");
    AdvanceLevel();
}

void LevelCompletePanel::AdvanceLevel() {
    LevelManager* levels = LevelManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (!levels || !player) return;
    if (const LevelConfig* config = levels->CurrentLevelConfig(); config && config->addCoins > 0)
        player->AddCoins(config->addCoins, "level_finish");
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

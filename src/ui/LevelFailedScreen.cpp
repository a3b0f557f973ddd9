/*
 * Reports the lost level, then offers two ways back to the menu, both of which build a level and
 * end in BackToMenu. Show fills the texts, sends the events and holds the two button groups back
 * for a moment. The opened flag is the lock between the choices: Show sets it, taking either
 * choice clears it, and a video not watched to the end sets it again. Work that finishes later
 * goes through Ref handles, since the screen may be gone by then.
 */
#include "ui/LevelFailedScreen.h"

#include <string>

#include "core/ExtensionMethods.h"
#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/GUIPopupManager.h"
#include "ui/GUIScreenManager.h"
#include "ui/UiMotion.h"
#include "ui/VideoWait.h"
#include "vehicles/CameraController.h"

namespace lf {

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

}  // namespace

void LevelFailedScreen::OnEnable() {
    // Cleared first so that enabling twice cannot leave two handlers on one button.
    clicks.clear();
    if (skipBtn && skipBtn->mainButton)
        clicks.push_back(skipBtn->mainButton->OnClick.Subscribe([this] { OnSkipClicked(); }));
    if (restartButton) clicks.push_back(restartButton->OnClick.Subscribe([this] { OnRestartBtnClicked(); }));
    if (optionsButton) clicks.push_back(optionsButton->OnClick.Subscribe([this] { OnOptionsClick(); }));
}

void LevelFailedScreen::OnDisable() {
    clicks.clear();
}

void LevelFailedScreen::Show(bool immediately, std::function<void()> action) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetLowPassValue(true);
    GUIScreen::Show(immediately, std::move(action));
    LevelManager* levels = LevelManager::Instance();
    // World and level fall back to 1 when there is no level manager.
    const int world = levels ? levels->GetCurrentWorld(true) : 1;
    const int worldLevel = levels ? levels->GetCurrentWorldLevel(true) : 1;
    // The English text goes in as the default beside its key and the number, so world 3 reads
    // "WORLD 3" where no translation applies.
    if (worldText) worldText->SetText(Translate("WORLD " + std::to_string(world), "txt_world", world));
    if (levelText)
        levelText->SetText(Translate("LEVEL " + std::to_string(worldLevel) + "\nFAILED", "txt_levelFailed", worldLevel));
    const int armor = RemoteGameConfig::Current().ContinueArmor;
    if (continueArmor) continueArmor->SetText(Translate("+" + std::to_string(armor) + " ARMOR", "plus_armor", armor));

    PublisherSdk& sdk = PublisherSdk::Get();
    const int level = PlayerManager::PlayerLevel();
    sdk.LevelFailed(level, 0);
    opened = true;
    if (skipBtn) skipBtn->CheckPlacement(ContinuePlacement);
    LevelConfig* cfg = levels ? levels->CurrentLevelConfig() : nullptr;
    if (cfg) cfg->summary.SendLevelSummaryEvent(false);
    sdk.StageFailed(level, cfg ? cfg->destroyedCars : 0);

    // The groups may still be visible or mid-tween from an earlier showing, so both are hidden and
    // their motion cancelled before the new delay starts.
    for (GameObject* root : {restartRoot, continueRoot}) {
        if (!root) continue;
        root->SetActive(false);
        UiMotion::Cancel(root);
    }
    if (!restartRoot) return;
    Ref<GameObject> restart(restartRoot), cont(continueRoot);
    TweenService::Get()
        .DelayedCall(ButtonsDelay,
                     [restart, cont] {
                         for (GameObject* root : {restart.Get(), cont.Get()}) {
                             if (!root) continue;
                             // Shrunk before activation, so the group never appears at full size
                             // for a frame before growing from 0.6 to 1.
                             UiMotion::SetScale(root, 0.6f);
                             root->SetActive(true);
                             UiMotion::Scale(root, 1.f, 0.3f).SetEase(Ease::OutBack);
                         }
                     })
        .SetTarget(restartRoot);
}

// Static and built on singletons alone, so the video callback can call it even when this screen no
// longer exists.
void LevelFailedScreen::BackToMenu() {
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->ShowScreenWithId(ScreenId::Main);
    if (CameraController* camera = CameraController::Instance()) camera->SetCameraState(CameraState::MenuIdle, true);
}

void LevelFailedScreen::OnSkipClicked() {
    PublisherSdk& sdk = PublisherSdk::Get();
    // Asked before the lock is looked at: with no video ready the click only refreshes the button,
    // plays no sound and leaves the restart choice usable.
    if (!sdk.IsRewardedVideoAvailable(ContinuePlacement)) {
        if (skipBtn) skipBtn->CheckPlacement(ContinuePlacement);
        opened = true;
        return;
    }
    if (!opened) return;
    Click();
    // Locked before the video starts, so a second click, or a click on restart, does nothing while
    // it is pending.
    opened = false;
    Ref<LevelFailedScreen> self(this);
    sdk.ShowRewardedVideo(ContinuePlacement, [self](bool watched) {
        if (watched) {
            // The player is revived before the level is rebuilt and the menu shown, so both start
            // from restored health. This branch does not touch the screen.
            if (PlayerManager* player = PlayerManager::Instance()) player->RessurectPlayer();
            // The player's level is unchanged, so this builds the same level again.
            if (LevelManager* levels = LevelManager::Instance()) levels->GenerateNextLevel();
            BackToMenu();
            return;
        }
        // Only the refused or failed video needs the screen itself, to refresh the button and open
        // the choice again.
        if (LevelFailedScreen* screen = self.Get()) {
            if (screen->skipBtn) screen->skipBtn->CheckPlacement(ContinuePlacement);
            screen->opened = true;
        }
    });
}

void LevelFailedScreen::OnRestartBtnClicked() {
    if (!opened) return;
    opened = false;
    Click();
    // Progress is reset first because the level that follows is built from the player's level.
    if (PlayerManager* player = PlayerManager::Instance()) player->RestartWorld();
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->GenerateNextLevel([] {
            // Runs when generation reports back, after the restart, so the level compared with 3
            // is the one the player was sent back to.
            if (PlayerManager::PlayerLevel() > 3) PublisherSdk::Get().ShowInterstitial(RestartPlacement);
        });
    }
    BackToMenu();
}

void LevelFailedScreen::OnOptionsClick() {
    Click();
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->ShowPopupWithId(PopupId::Settings);
}

}  // namespace lf

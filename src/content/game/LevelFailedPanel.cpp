/*
 * Offers two ways on from a lost level, a rewarded video that resurrects the player or a restart
 * of the world; both end on the main screen with a new level generated, and the chosen flag lets
 * one choice through at a time.
 */
#include "content/game/LevelFailedPanel.h"

#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "platform/core/Object.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "ui/GUIScreenManager.h"
#include "vehicles/VehicleHooks.h"

namespace lf {

namespace {

void BackToTheRoad() {
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->ShowScreenWithId(ScreenId::Main);
    if (LevelManager* levels = LevelManager::Instance()) levels->GenerateNextLevel();
}

}  // namespace

void LevelFailedPanel::OnEnable() {
    chosen = false;
    if (continueButton) {
        continueButton->SetInteractable(PublisherSdk::Get().IsRewardedVideoAvailable(ContinuePlacement));
        continueClick = continueButton->OnClick.Subscribe([this] { OnContinue(); });
    }
    if (restartButton) restartClick = restartButton->OnClick.Subscribe([this] { OnRestart(); });
}

void LevelFailedPanel::OnDisable() {
    continueClick.Reset();
    restartClick.Reset();
}

void LevelFailedPanel::OnContinue() {
    if (chosen) return;
    VehicleHooks::Get().PlaySound("KZclick");
    // Availability is asked again because it may have changed since OnEnable; returning before
    // chosen is set keeps restart usable.
    if (!PublisherSdk::Get().IsRewardedVideoAvailable(ContinuePlacement)) return;
    // Set before the video starts, so neither button acts while it plays.
    chosen = true;
    // The callback may run after the panel is gone, so it holds a Ref and checks it; Resurrect is
    // static and needs no panel.
    Ref<LevelFailedPanel> self(this);
    PublisherSdk::Get().ShowRewardedVideo(ContinuePlacement, [self](bool watched) {
        if (watched) {
            Resurrect();
        } else if (LevelFailedPanel* panel = self.Get()) {
            panel->chosen = false;  // closed early: the choice is still open
        }
    });
}

void LevelFailedPanel::OnRestart() {
    if (chosen) return;
    chosen = true;
    VehicleHooks::Get().PlaySound("KZclick");
    Restart();
}

void LevelFailedPanel::Restart() {
    if (PlayerManager* player = PlayerManager::Instance()) player->RestartWorld();
    BackToTheRoad();
}

void LevelFailedPanel::Resurrect() {
    if (PlayerManager* player = PlayerManager::Instance()) player->RessurectPlayer();
    BackToTheRoad();
}

}  // namespace lf

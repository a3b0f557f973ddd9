#include "content/ui/UiShowcase.h"

#include <vector>

#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "crews/CarViewBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIPopupManager.h"
#include "ui/GUIScreenManager.h"
#include "ui/GemsCollect.h"
#include "ui/LevelFailedScreen.h"
#include "ui/MainScreen.h"
#include "ui/PauseOverlay.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/VehicleView.h"

namespace lf {

namespace {

template <class T>
T* FindInScene() {
    Scene* scene = Scene::Active();
    return scene && scene->Root() ? scene->Root()->GetComponentInChildren<T>(true) : nullptr;
}

glm::vec3 EnemyPoint(float up) {
    const CarManager* cars = CarManager::Instance();
    const CarBase* enemy = cars ? cars->CurrentCarEnemy() : nullptr;
    if (!enemy) return glm::vec3(0.f);
    return enemy->GetGameObject()->GetTransform().Position() + glm::vec3(0.f, up, 0.f);
}

}  // namespace

bool UiShowcase::MenuReady() const {
    const LevelManager* levels = LevelManager::Instance();
    const GUIScreenManager* screens = GUIScreenManager::Instance();
    return levels && screens && levels->IsCarSpawned && !screens->IsInTransition() &&
           GUIScreenManager::CurrentScreenId == ScreenId::Main;
}

void UiShowcase::Step() {
    ++frames;
    if (done) return;
    if (name == "settings" || name == "rate" || name == "pause") {
        if (!MenuReady() || frames < 60) return;
        done = true;
        if (name == "pause") {
            if (PauseOverlay* pause = FindInScene<PauseOverlay>()) pause->Pause();
            return;
        }
        if (GUIPopupManager* popups = GUIPopupManager::Instance())
            popups->ShowPopupWithId(name == "settings" ? PopupId::Settings : PopupId::Rate);
        return;
    }
    if (failedAt >= 0) {
        // The player's answer on the failed screen: continue by video, once its buttons are in.
        if (frames - failedAt < 100 || GUIScreenManager::CurrentScreenId != ScreenId::LevelFailed) return;
        done = true;
        if (LevelFailedScreen* failed = FindInScene<LevelFailedScreen>()) failed->OnSkipClicked();
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    const CarManager* cars = CarManager::Instance();
    CarBase* enemy = cars ? cars->CurrentCarEnemy() : nullptr;
    // The fight starts without a player: a run without the bot leaves the failed and the level
    // complete screens up instead of answering them.
    if (levels && !levels->IsLevelStarted && MenuReady() && frames >= 60) levels->LevelStart();
    if (!levels || !levels->IsLevelStarted || !enemy || !enemy->IsCarActive) {
        fightFrames = 0;
        return;
    }
    ++fightFrames;
    if (name == "banner") {
        if (fightFrames % 40 != 0) return;
        static const PerfectType types[] = {PerfectType::Headshot, PerfectType::Dodged, PerfectType::Countered,
                                            PerfectType::Excellent};
        LevelManager::OnPerfect.Invoke(types[next++ % 4]);
    } else if (name == "damage") {
        if (fightFrames % 6 != 0) return;
        static const float hits[] = {0.2f, 1.2f, 4.f, 0.6f, 2.f, 10.f};
        if (GemsCollect* gems = GemsCollect::Instance())
            gems->SpawnTextInWorld(EnemyPoint(1.5f + 0.3f * static_cast<float>(next % 3)), hits[next % 6]);
        ++next;
    } else if (name == "coins") {
        if (fightFrames % 45 != 0) return;
        if (GemsCollect* gems = GemsCollect::Instance()) gems->SpawnWorldCoins(EnemyPoint(1.f), {}, 50.f);
        if (MainScreen* main = MainScreen::Find()) main->DisplayMoneyRoot();
    } else if (name == "complete") {
        // Every encounter wrecked once it has fought a little, so the finish comes quickly.
        if (fightFrames < 150 || enemy->IsAllCarsDestroyed()) return;
        if (levels->CurrentLevelConfig() && levels->CurrentLevelConfig()->CurrentCarType == CarType::BoostersCar) return;
        for (VehicleView* v : enemy->CurrentCarView)
            if (auto* view = dynamic_cast<CarViewBase*>(v); view && !view->IsCarDestroyed())
                view->DamageCar(view->FullCarHp() + 1.f);
        enemy->CheckCarHp();
    } else if (name == "failed" || name == "ad") {
        if (fightFrames < 120) return;
        if (name == "ad")
            failedAt = frames;
        else
            done = true;
        if (PlayerManager* player = PlayerManager::Instance()) player->DamagePlayer(1e6f);
        if (auto* player = dynamic_cast<CarPlayer*>(cars->CurrentCarPlayer())) player->FailLevel();
    }
}

}  // namespace lf

#include "content/ui/UiShowcase.h"

#include <string_view>
#include <vector>

#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "garage/UnlocksManager.h"
#include "platform/render/Mesh.h"
#include "ui/GaragePopup.h"
#include "ui/CarColorItem.h"
#include "ui/ShopTabPaint.h"
#include "ui/ShopTabUpgrade.h"
#include "crews/CarViewBase.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Gestures.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "road/BossChest.h"
#include "road/EnemyBase.h"
#include "road/EnemyBasePlacer.h"
#include "ui/CongratScreen.h"
#include "ui/GUIPopup.h"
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

// The level each end-screen state is shot on: a fixed ordinary level, the first bonus level,
// the first boss level, the first booster-car level.
int LevelFor(const std::string& name) {
    if (name == "claim" || name == "new-car") return 3;
    if (name == "claim-x3") return 4;
    if (name == "chest" || name == "gun-slots") return 8;
    if (name == "booster-shop") return 2;
    return 0;
}

}  // namespace

bool UiShowcase::OnTheRightLevel() {
    const int level = LevelFor(name);
    if (level == 0 || rebuilt) return true;
    rebuilt = true;
    PlayerManager::SetPlayerLevel(level);
    // The offered car: its bar is full before this level ends.
    if (name == "new-car")
        if (UnlocksManager* unlocks = UnlocksManager::Instance()) unlocks->SetNextCarProgress(100.f);
    // As winning the level before it would have scheduled.
    if (name == "booster-shop")
        if (PlayerManager* player = PlayerManager::Instance()) player->SetNextLevelWithBoosters(true);
    if (LevelManager* levels = LevelManager::Instance()) levels->GenerateNextLevel();
    return false;
}

void UiShowcase::AtTheEndScreen() {
    // The rating prompt would cover the screen being shown.
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) {
        if (popups->IsInTransition()) return;
        if (GUIPopup* popup = popups->CurrentPopup(); popup && popup->GetId() == PopupId::Rate) {
            popups->CloseCurrentPopup();
            return;
        }
    }
    const GUIScreenManager* screens = GUIScreenManager::Instance();
    auto* congrat = screens ? dynamic_cast<CongratScreen*>(screens->GetScreenById(ScreenId::Congrat)) : nullptr;
    if (!congrat || !congrat->mainRoot || !congrat->mainRoot->ActiveInHierarchy()) return;
    if (name == "new-car" && congrat->CurrentState() == CongratStates::Claim) {
        congrat->OnNextBtnClicked();
        done = true;
    } else if (name == "gun-slots" && congrat->CurrentState() == CongratStates::BossReward &&
               congrat->CreatedBossChest()) {
        congrat->OnBossRewardChestOpen();
        done = true;
    }
}

bool UiShowcase::MenuReady() const {
    const LevelManager* levels = LevelManager::Instance();
    const GUIScreenManager* screens = GUIScreenManager::Instance();
    return levels && screens && levels->IsCarSpawned && !screens->IsInTransition() &&
           GUIScreenManager::CurrentScreenId == ScreenId::Main;
}

// The garage, the dressed cars and the decor shop: each shot sets up the store as a player who
// has bought things would have it.
bool UiShowcase::GarageStep() {
    UnlocksManager* unlocks = UnlocksManager::Instance();
    const bool garage = name.rfind("garage-", 0) == 0;
    const bool car = name.rfind("car", 0) == 0 && name.size() == 4 && name[3] >= '1' && name[3] <= '9';
    const bool decor = name == "decor-before" || name == "decor-after";
    if (!garage && !car && !decor) return false;
    if (!unlocks || !MenuReady() || frames < 40) return true;
    if (car && next == 0) {
        next = 1;
        const size_t i = static_cast<size_t>(name[3] - '1');
        const auto& order = unlocks->PlayerCars();
        if (i < order.size()) {
            unlocks->UnlockNewCar(&order[i]);
            unlocks->SetCurrentCar(order[i].type);
            if (CarManager* cars = CarManager::Instance()) cars->ReplacePlayerCar();
        }
        done = true;
        return true;
    }
    if (decor && next == 0) {
        next = 1;
        done = true;
        if (name == "decor-before") return true;
        // The showiest part of every type, bought and installed: the road car changes live.
        for (CarDecorType type : unlocks->availableDecorType) {
            const auto* pages = unlocks->CarDecorData().GetDecorPagesForType(type);
            if (!pages || pages->empty() || pages->back().meshes.empty()) continue;
            const auto mesh = pages->back().meshes.back();
            unlocks->UnlockNewDecorPart(type, mesh->Name());
            unlocks->UpdateCurrentCarDecorPart(type, mesh);
        }
        return true;
    }
    GUIPopupManager* popups = GUIPopupManager::Instance();
    if (!popups) return true;
    if (next == 0) {
        next = 1;
        // A few cars owned, a few parts bought, coins to spend.
        if (PlayerManager* pm = PlayerManager::Instance()) pm->AddCoins(1500, "showcase");
        const auto& order = unlocks->PlayerCars();
        for (size_t i = 1; i < order.size() && i < 5; ++i) unlocks->UnlockNewCar(&order[i]);
        unlocks->SetCurrentCar(order.front().type);
        for (CarDecorType type : unlocks->availableDecorType) {
            const auto* pages = unlocks->CarDecorData().GetDecorPagesForType(type);
            if (pages && pages->size() > 1 && !(*pages)[1].meshes.empty())
                unlocks->UnlockNewDecorPart(type, (*pages)[1].meshes.front()->Name());
        }
        popups->ShowPopupWithId(PopupId::CarsGarage);
        openedAt = frames;
        return true;
    }
    auto* popup = dynamic_cast<GaragePopup*>(popups->CurrentPopup());
    if (!popup || frames - openedAt < 60 || next != 1) return true;
    next = 2;
    done = true;
    if (name == "garage-paint") {
        popup->SelectTab(ShopTabType::Paint);
        if (auto* paint = FindInScene<ShopTabPaint>(); paint && paint->_allItems.size() > 4)
            paint->OnItemClick(paint->_allItems[4]);
    } else if (name == "garage-upgrade") {
        popup->SelectTab(ShopTabType::Upgrade);
    }
    return true;
}

// A decor-shop stop: the tenth level ends at a shop; its enemies are wrecked once they have fought
// a little, and the panel opens when the car reaches the shop.
bool UiShowcase::DecorShopStep() {
    if (name != "decorshop") return false;
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !MenuReady()) return true;
    if (next == 0 && frames >= 30) {
        next = 1;
        if (PlayerManager* pm = PlayerManager::Instance()) pm->AddCoins(700, "showcase");
        PlayerManager::SetPlayerLevel(10);
        levels->GenerateNextLevel();
    }
    return true;
}

// An enemy base on the way is driven through once it has fought a little, as an encounter is wrecked.
void UiShowcase::PassBase() {
    const CarManager* cars = CarManager::Instance();
    const auto* base = cars ? dynamic_cast<EnemyBase*>(cars->CurrentEnemyBase()) : nullptr;
    EnemyBasePlacer* placer = base ? base->PlacerLink : nullptr;
    if (!placer || placer->CurrentBaseState() != BaseState::Entered) {
        baseFrames = 0;
        return;
    }
    if (++baseFrames < 150) return;
    placer->ExitWithDelay = false;
    placer->SetCurrentBaseState(BaseState::Exit);
}

UiShowcase::UiShowcase(std::string n) : name(std::move(n)) {
    constexpr std::string_view suffix = "-keys";
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
        keys = true;
        name.resize(name.size() - suffix.size());
    }
}

void UiShowcase::KeysStep() {
    const GUIPopupManager* popups = GUIPopupManager::Instance();
    const bool settled = name == "settings"
                             ? popups && popups->CurrentPopup() && !popups->IsInTransition()
                             : GUIScreenManager::CurrentScreenId == ScreenId::LevelFailed;
    settledFrames = settled ? settledFrames + 1 : 0;
    Gestures* input = Gestures::Instance();
    // Its buttons in place: one step shows the ring, the next moves it down.
    if (!input || (settledFrames != 90 && settledFrames != 100)) return;
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = SDL_SCANCODE_DOWN;
        e.key.keysym.sym = SDLK_DOWN;
        input->Feed(e);
    }
}

void UiShowcase::Step() {
    ++frames;
    if (keys) KeysStep();
    if (done) return;
    if (GarageStep()) return;
    if (DecorShopStep() && next == 0) return;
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
    if (GUIScreenManager::CurrentScreenId == ScreenId::Congrat) {
        AtTheEndScreen();
        return;
    }
    // The fight starts without a player: a run without the bot leaves the failed and the level
    // complete screens up instead of answering them.
    if (levels && !levels->IsLevelStarted && MenuReady() && frames >= 60) {
        if (OnTheRightLevel()) levels->LevelStart();
        return;
    }
    if (name == "complete" || name == "decorshop") PassBase();
    // The booster car's offer is closed at once, except where it is the picture.
    if (MainScreen* main = MainScreen::Find(); main && main->BoosterShopOpened()) {
        if (name == "booster-shop") {
            done = true;
            return;
        }
        main->OnBoosterShopClose();
    }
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
    } else if (name == "complete" || name == "decorshop" || LevelFor(name) > 0) {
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

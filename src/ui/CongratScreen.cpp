/*
 * Runs the screen after a won level as a state machine. Show picks the state from the level type,
 * advances the player's progress and fades in; the buttons then lead from claiming coins, tripling
 * them, opening a chest or winning a car to NextLevel. SetNewScreenState must follow a state
 * change for the scene objects to match. None marks a screen that is leaving or busy collecting,
 * and makes most clicks harmless. Videos, tweens and coin flights end later, so their callbacks
 * look the screen up again through a Ref.
 */
#include "ui/CongratScreen.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/ExtensionMethods.h"
#include "core/LevelManager.h"
#include "core/LevelWin.h"
#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "feedback/SoundManager.h"
#include "garage/PlayerCarConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "road/BossChest.h"
#include "ui/GUIPopupManager.h"
#include "ui/GUIScreenManager.h"
#include "ui/GemsCollect.h"
#include "ui/UiMotion.h"
#include "ui/UnlockGunSlotRoot.h"
#include "ui/VideoWait.h"

namespace lf {

namespace {

void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Play(std::string_view key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(key, false);
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void KillTweens(GameObject* go) {
    if (go) TweenService::Get().KillTweensOf(go);
}

// Turns a percentage into a fill amount: 45 gives 0.45, and 130 is held at 1.
float BarFill(float progress) {
    return std::clamp(progress / 100.f, 0.f, 1.f);
}

}  // namespace

void CongratScreen::OnEnable() {
    clicks.clear();
    // Buttons not set in the scene are skipped. The handlers capture this, so OnDisable has to
    // clear the list.
    auto bind = [this](Button* b, void (CongratScreen::*fn)()) {
        if (b) clicks.push_back(b->OnClick.Subscribe([this, fn] { (this->*fn)(); }));
    };
    bind(nextButton, &CongratScreen::OnNextBtnClicked);
    // Shares its handler with nextButton; the current state decides what the click means.
    bind(getNewCarWait ? getNewCarWait->mainButton : nullptr, &CongratScreen::OnNextBtnClicked);
    bind(skipButton, &CongratScreen::OnSkipClick);
    bind(optionsButton, &CongratScreen::OnOptionsClick);
    bind(claimX3Wait ? claimX3Wait->mainButton : nullptr, &CongratScreen::OnClaimTripleReward);
    bind(chestButton, &CongratScreen::OnBossRewardChestOpen);
    bind(bossContinueButton, &CongratScreen::OnBossRewardContinueClick);
}

void CongratScreen::OnDisable() {
    clicks.clear();
}

// Applies the first config that matches the current state. Disabling comes before enabling, so an
// object in both lists ends up on; a state without a config changes nothing.
void CongratScreen::SetNewScreenState() {
    for (const ScreenStateConfig& config : _stateConfigs) {
        if (config.state != currentState) continue;
        for (GameObject* go : config.disableOnState) SetActive(go, false);
        for (GameObject* go : config.enableOnState) SetActive(go, true);
        return;
    }
}

// Replaces the present chest. Without a root or a template there is none afterwards, and
// OnBossRewardChestOpen copes with that by going straight to the slots.
void CongratScreen::CreateRewardChest(const Template<BossChest>& link) {
    if (BossChest* old = createdBossChest.Get()) GameObject::Destroy(old->GetGameObject());
    createdBossChest.Reset();
    if (!bossLootChestRoot || !link) return;
    BossChest* chest = link.Instantiate(bossLootChestRoot);
    if (!chest) return;
    Transform& t = chest->GetTransform();
    t.SetLocalPosition(glm::vec3(0.f));
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    t.SetLocalScale(glm::vec3(1.f));
    createdBossChest = chest;
}

// Works out reward, state and titles before LevelWin::Advance, because they describe the level
// just won. Coins are not paid here but when the player collects them.
void CongratScreen::Show(bool immediately, std::function<void()> action) {
    // A delayed call left from an earlier showing could otherwise switch the "no thanks" button on
    // too soon.
    KillTweens(noThxRoot);
    SetActive(noThxRoot, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->SetLowPassValue(true);
    rateUsShowed = false;

    LevelManager* levels = LevelManager::Instance();
    LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    const RemoteGameConfig& remote = RemoteGameConfig::Current();
    const LevelType type = config ? config->flow.type : LevelType::Level;
    // Without a level config the reward falls back to 10 coins and the type to a plain level.
    levelCoins = config ? LevelWin::Reward(*config, remote) : 10;
    switch (type) {
        case LevelType::BonusLevel:
            if (remote.IsTripleClaimAvailable == 1) {
                currentState = CongratStates::ClaimX3;
                if (claimX3Wait) claimX3Wait->CheckPlacement(TriplePlacement);
            } else {
                currentState = CongratStates::Claim;
            }
            break;
        case LevelType::BossLevel:
            currentState = CongratStates::BossReward;
            break;
        default:
            currentState = CongratStates::Claim;
            break;
    }
    // Overrides the choice made by level type, and must be read before Advance raises the player's
    // level.
    if (PlayerManager::PlayerLevel() == 1) currentState = CongratStates::TutorComplete;

    SetNewScreenState();
    if (_unlockGunSlotRoot) {
        _unlockGunSlotRoot->HideContinue();
        _unlockGunSlotRoot->GetGameObject()->SetActive(false);
    }

    GUIScreen::Show(immediately, std::move(action));
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->EnableParticlesCamera(true);

    // The titles name the level just won: the level number goes up below.
    const int world = levels ? levels->GetCurrentWorld(true) : 1;
    if (worldText) worldText->SetText(Translate("WORLD " + std::to_string(world), "txt_world", world));
    if (levelText) {
        if (type == LevelType::BossLevel) {
            levelText->SetText(Translate("BOSS LEVEL\nCOMPLETE!", "txt_bossLevelDone"));
        } else if (currentState == CongratStates::TutorComplete) {
            levelText->SetText(Translate("TUTORIAL\nCOMPLETE", "txt_tutorialDone"));
        } else {
            const int n = levels ? levels->GetCurrentWorldLevel(true) : 1;
            levelText->SetText(Translate("LEVEL " + std::to_string(n) + "\nCOMPLETE", "txt_levelComplete", n));
        }
    }

    const UnlocksManager* unlocks = UnlocksManager::Instance();
    // Starts from the progress before this win; UpdateNewCarProgress moves it on after the fade.
    if (newCarProgress) newCarProgress->FillAmount = BarFill(unlocks ? unlocks->NextCarProgress() : 0.f);

    Ref<CongratScreen> self(this);
    LevelWin::Hooks hooks;
    hooks.progressTaken = [self](const std::vector<ProgressHelper>& progress) {
        if (CongratScreen* screen = self.Get()) screen->worldProgress.Draw(progress);
    };
    hooks.levelRaised = [self](int newLevel) {
        // Reaching level 2 does not ask for a rating; level 3 is the first that may.
        if (CongratScreen* screen = self.Get(); screen && newLevel > 2) screen->ShowRateUs();
    };
    LevelWin::Advance(hooks);

    if (rewardCount) rewardCount->SetText("+" + std::to_string(levelCoins));
    ShowFade();
    if (config) config->summary.SendLevelSummaryEvent(true);
}

void CongratScreen::Hide(bool immediately, std::function<void()> action) {
    Ref<CongratScreen> self(this);
    // The caller's action runs first, then the fade image is made transparent. By then the screen
    // itself may be gone, which does not stop the action.
    GUIScreen::Hide(immediately, [self, action = std::move(action)] {
        if (action) action();
        if (CongratScreen* screen = self.Get(); screen && screen->fadeImage) screen->fadeImage->SetAlpha(0.f);
    });
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->EnableParticlesCamera(false);
    KillTweens(noThxRoot);
    // The turn of the offered car loops without end, so it has to be stopped here.
    KillTweens(newCarSlot);
    if (PlayerCarConfig* car = newCarView.Get()) GameObject::Destroy(car->GetGameObject());
    newCarView.Reset();
    if (BossChest* chest = createdBossChest.Get()) GameObject::Destroy(chest->GetGameObject());
    createdBossChest.Reset();
}

// Remembers whether the prompt was due, as NextLevel shows no interstitial after it.
void CongratScreen::ShowRateUs() {
    rateUsShowed = PublisherSdk::Get().ShouldShowCustomRatingPrompt();
    if (!rateUsShowed) return;
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->ShowPopupWithId(PopupId::Rate);
}

// Hides the content until the fade ends and then sets up what the current state needs: a chest, a
// money case with a delayed way out, or the progress bar. Without a fade image this happens at
// once.
void CongratScreen::ShowFade() {
    SetActive(mainRoot, false);
    Ref<CongratScreen> self(this);
    auto atEnd = [self] {
        CongratScreen* screen = self.Get();
        if (!screen) return;
        SetActive(screen->mainRoot, true);
        switch (screen->currentState) {
            case CongratStates::BossReward:
            // The tutorial's end uses the same chest as a boss level.
            case CongratStates::TutorComplete:
                screen->CreateRewardChest(screen->_bossChestLink);
                break;
            case CongratStates::ClaimX3:
                screen->CreateRewardChest(screen->_moneyCaseLink);
                screen->DelayNoThanks();
                break;
            default:
                screen->UpdateNewCarProgress();
                break;
        }
        Play("KZflame");
    };
    if (!fadeImage) {
        atEnd();
        return;
    }
    fadeImage->SetAlpha(0.f);
    GameObject* fade = fadeImage->GetGameObject();
    KillTweens(fade);
    UiMotion::Alpha(fadeImage, 0.f, FadeAlpha, FadeSeconds).SetEase(fadeCurve).OnComplete(std::move(atEnd));
}

// The button shows up only after a remote-set delay. Making it the tween's target lets KillTweens
// on the same object cancel the wait.
void CongratScreen::DelayNoThanks() {
    if (!noThxRoot) return;
    Ref<GameObject> root(noThxRoot);
    TweenService::Get()
        .DelayedCall(RemoteGameConfig::Current().NoThxDelay,
                     [root] {
                         if (GameObject* go = root.Get()) go->SetActive(true);
                     })
        .SetTarget(noThxRoot);
}

// Stores the new progress at once and lets the bar catch up. With 40 stored and 25 gained, 65 is
// handed to the manager while the bar runs from 0.40 towards 0.65.
void CongratScreen::UpdateNewCarProgress() {
    UnlocksManager* unlocks = UnlocksManager::Instance();
    const bool available = unlocks && unlocks->IsNextCarUnlockAvailable();
    SetActive(newCarRoot, available);
    if (!available) return;
    const float p = unlocks->NextCarProgress();
    if (newCarProgress) newCarProgress->FillAmount = BarFill(p);
    unlocks->SetNextCarProgress(p + static_cast<float>(RemoteGameConfig::Current().NewCarProgress));
    // The bar was already full, so there is nothing to animate.
    if (p >= 100.f || !newCarProgress) return;
    // Read back from the manager, so the bar stops at the value it actually holds.
    const float to = unlocks->NextCarProgress();
    GameObject* bar = newCarProgress->GetGameObject();
    KillTweens(bar);
    Ref<Image> fill(newCarProgress);
    TweenService::Get()
        .Value(p, to, ProgressSeconds,
               [fill](float v) {
                   if (Image* image = fill.Get()) image->FillAmount = BarFill(v);
               })
        .SetTarget(bar);
}

void CongratScreen::OnNextBtnClicked() {
    Click();
    switch (currentState) {
        case CongratStates::Claim: {
            // Set before the coins fly, so a second click falls through to the default case and
            // cannot pay twice.
            currentState = CongratStates::None;
            SetNewScreenState();
            UnlocksManager* unlocks = UnlocksManager::Instance();
            // A finished progress bar with a car still to unlock puts the car offer between the
            // coins and the next level. The coins are paid here, so neither way out of the offer
            // pays them again.
            if (unlocks && unlocks->NextCarToUnlock() && unlocks->IsNewCarProgressDone()) {
                LevelWin::Pay(levelCoins);
                Play("KZcollect");
                Ref<CongratScreen> self(this);
                if (GemsCollect* gems = GemsCollect::Instance()) {
                    gems->SpawnCoinsFrom(rewardCount ? rewardCount->GetGameObject()->GetComponent<RectTransform>()
                                                     : nullptr,
                                         [self] {
                                             if (CongratScreen* screen = self.Get()) screen->ShowNewCarOffer();
                                         },
                                         CoinsRange);
                } else {
                    ShowNewCarOffer();
                }
                return;
            }
            SimpleCollect();
            return;
        }
        case CongratStates::GetNewCar: {
            Ref<CongratScreen> self(this);
            // The state stays GetNewCar while the video runs. A full view unlocks the car and
            // moves on; an unfinished one keeps the offer and checks the placement again.
            PublisherSdk::Get().ShowRewardedVideo(NewCarPlacement, [self](bool watched) {
                CongratScreen* screen = self.Get();
                if (!screen) return;
                if (watched) {
                    screen->currentState = CongratStates::None;
                    if (UnlocksManager* unlocks = UnlocksManager::Instance())
                        unlocks->UnlockNewCar(unlocks->NextCarToUnlock());
                    // A car taken by video is not followed by an interstitial.
                    screen->NextLevel(false);
                    return;
                }
                screen->currentState = CongratStates::GetNewCar;
                if (screen->getNewCarWait) screen->getNewCarWait->CheckPlacement(NewCarPlacement);
            });
            return;
        }
        // The reward was already tripled when the video ended, so this is a plain collect.
        case CongratStates::ClaimX3Done:
            SimpleCollect();
            return;
        default:
            return;
    }
}

// Puts a turning model of the next car in the slot and offers it for a video. With no next car or
// no slot, the state and the buttons are still set up.
void CongratScreen::ShowNewCarOffer() {
    currentState = CongratStates::GetNewCar;
    SetNewScreenState();
    UnlocksManager* unlocks = UnlocksManager::Instance();
    const CarConfig* next = unlocks ? unlocks->NextCarToUnlock() : nullptr;
    if (next && newCarSlot) {
        if (PlayerCarConfig* old = newCarView.Get()) GameObject::Destroy(old->GetGameObject());
        PlayerCarConfig* car = next->uiCar.Instantiate(newCarSlot);
        if (car) car->SetCurrentType(next->type);
        newCarView = car;
        KillTweens(newCarSlot);
        newCarSlot->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        // One full turn ends where it began, so restarting shows no jump. FastBeyond360 is needed
        // because the shortest way to -360 degrees would be no turn at all.
        TweenService::Get()
            .LocalRotate(newCarSlot, {0.f, -360.f, 0.f}, NewCarTurnSeconds, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    }
    DelayNoThanks();
    if (getNewCarWait) getNewCarWait->CheckPlacement(NewCarPlacement);
}

// Pays before the coins fly, so the reward does not depend on the animation finishing. The next
// level follows when the flight ends, or at once without a GemsCollect instance.
void CongratScreen::SimpleCollect() {
    currentState = CongratStates::None;
    SetNewScreenState();
    LevelWin::Pay(levelCoins);
    Play("KZcollect");
    Ref<CongratScreen> self(this);
    auto done = [self] {
        if (CongratScreen* screen = self.Get()) screen->NextLevel(true);
    };
    if (GemsCollect* gems = GemsCollect::Instance())
        gems->SpawnCoinsFrom(rewardCount ? rewardCount->GetGameObject()->GetComponent<RectTransform>() : nullptr,
                             std::move(done), CoinsRange);
    else
        done();
}

// Common way out to the main screen. Advertising is handed to the level manager as a callback, so
// it runs when that calls it and not here.
void CongratScreen::NextLevel(bool withInterstitial) {
    KillTweens(noThxRoot);
    SetActive(noThxRoot, false);
    std::function<void()> onReady;
    if (withInterstitial) {
        // Not after the rating prompt, and never in the first levels.
        const bool rated = rateUsShowed;
        // The flag is copied because Show resets it. The player level is read when the callback
        // runs: at level 3 nothing is shown, from 4 on the banner and the interstitial are.
        onReady = [rated] {
            if (rated || PlayerManager::PlayerLevel() <= 3) return;
            PublisherSdk& sdk = PublisherSdk::Get();
            sdk.ShowBanner();
            sdk.ShowInterstitial(InterstitialPlacement);
        };
    }
    if (LevelManager* levels = LevelManager::Instance()) levels->GenerateNextLevel(std::move(onReady));
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->ShowScreenWithId(ScreenId::Main);
}

void CongratScreen::OnSkipClick() {
    Click();
    // None: the screen is already on its way out.
    if (currentState == CongratStates::None) return;
    // Declining the video still collects the reward, just not tripled.
    if (currentState == CongratStates::ClaimX3) {
        SimpleCollect();
        return;
    }
    // Only the car is given up at this point, since the coins were paid before the offer appeared.
    if (currentState == CongratStates::GetNewCar) {
        UnlocksManager* unlocks = UnlocksManager::Instance();
        if (unlocks && unlocks->IsNewCarProgressDone()) unlocks->SkipNextCar();
    }
    currentState = CongratStates::None;
    SetNewScreenState();
    NextLevel(true);
}

void CongratScreen::OnOptionsClick() {
    Click();
    if (GUIPopupManager* popups = GUIPopupManager::Instance()) popups->ShowPopupWithId(PopupId::Settings);
}

// Ignored outside ClaimX3, so a reward already tripled cannot start another video from here.
void CongratScreen::OnClaimTripleReward() {
    Click();
    if (currentState != CongratStates::ClaimX3) return;
    Ref<CongratScreen> self(this);
    PublisherSdk::Get().ShowRewardedVideo(TriplePlacement, [self](bool watched) {
        CongratScreen* screen = self.Get();
        if (!screen) return;
        if (!watched) {
            screen->currentState = CongratStates::ClaimX3;
            if (screen->claimX3Wait) screen->claimX3Wait->CheckPlacement(TriplePlacement);
            return;
        }
        screen->currentState = CongratStates::ClaimX3Done;
        // Changed before SimpleCollect pays it, so label and payment agree: 50 becomes 150 in
        // both.
        screen->levelCoins *= 3;
        if (screen->rewardCount) screen->rewardCount->SetText("+" + std::to_string(screen->levelCoins));
        if (BossChest* chest = screen->createdBossChest.Get()) chest->OpenChest();
        Play("KZchest");
        // The delayed "no thanks" may still be waiting and would otherwise appear after the claim.
        KillTweens(screen->noThxRoot);
        SetActive(screen->noThxRoot, false);
        screen->SetNewScreenState();
    });
}

// Opens the chest, lets it rise and then shows the gun slots. Moving to BossRewardTaken first
// makes further taps on the chest fail the state check.
void CongratScreen::OnBossRewardChestOpen() {
    Click();
    if (currentState != CongratStates::TutorComplete && currentState != CongratStates::BossReward) return;
    // The slots need to know whether this was a tutorial or a boss chest, and currentState no
    // longer tells by the time they are filled.
    const CongratStates remembered = currentState;
    currentState = CongratStates::BossRewardTaken;
    SetNewScreenState();
    Ref<CongratScreen> self(this);
    auto showSlots = [self, remembered] {
        CongratScreen* screen = self.Get();
        if (!screen || !screen->_unlockGunSlotRoot) return;
        // Filled before it is switched on, so the slots do not appear with old contents.
        screen->_unlockGunSlotRoot->SetSlotsData(remembered);
        screen->_unlockGunSlotRoot->GetGameObject()->SetActive(true);
    };
    BossChest* chest = createdBossChest.Get();
    if (!chest) {
        showSlots();
        return;
    }
    chest->OpenChest();
    Play("KZchest");
    GameObject* go = chest->GetGameObject();
    KillTweens(go);
    TweenService& tweens = TweenService::Get();
    tweens.LocalMoveY(go, ChestRise, ChestRiseSeconds).SetEase(Ease::InOutSine);
    Ref<GameObject> ref(go);
    // Waits as long as the rise takes, so the slots appear when the chest reaches its height.
    tweens
        .DelayedCall(ChestRiseSeconds,
                     [ref, showSlots] {
                         KillTweens(ref.Get());
                         showSlots();
                     })
        .SetTarget(go);
}

// Works only after the chest was opened; setting None then stops a second click from starting
// another level.
void CongratScreen::OnBossRewardContinueClick() {
    if (currentState != CongratStates::BossRewardTaken) return;
    currentState = CongratStates::None;
    SetNewScreenState();
    NextLevel(true);
}

}  // namespace lf

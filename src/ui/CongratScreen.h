#pragma once
#include <functional>
#include <vector>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"
#include "platform/tween/Ease.h"
#include "ui/GUIScreen.h"
#include "ui/ProgressConfig.h"
#include "ui/ScreenStateConfig.h"

namespace lf {

class BossChest;
class Button;
class GameObject;
class Image;
class Label;
class PlayerCarConfig;
class UnlockGunSlotRoot;
class VideoWait;

// The screen of a won level: it counts the reward, advances the player's level (and the location
// after every eighth), fills the world strip and the next-car bar, and ends one of four ways —
// collect the coins, triple them for a video (bonus levels), open a chest that leads to the gun
// slots (boss levels and the tutorial), or take the next car for a video once its bar is full.
// Every ending builds the next level and goes back to the main screen.
class CongratScreen : public GUIScreen {
public:
    static constexpr const char* BONUS_IMAGE = "UiBonusLevel";
    static constexpr const char* BOSS_IMAGE = "UiBossLevel";
    static constexpr const char* BOOSTERSHOP_IMAGE = "UiBoosterLevel";
    static constexpr const char* NewCarPlacement = "ad_rewarded_getNewCar";
    static constexpr const char* TriplePlacement = "ad_rewarded_x3Claim";
    static constexpr const char* InterstitialPlacement = "ad_interstitial_continue";
    static constexpr float FadeAlpha = 150.f / 255.f;
    static constexpr float FadeSeconds = 2.f;
    static constexpr float CoinsRange = 200.f;
    static constexpr float ProgressSeconds = 1.f;
    static constexpr float NewCarTurnSeconds = 5.f;
    static constexpr float ChestRise = 1.f;
    static constexpr float ChestRiseSeconds = 1.f;

    // Scene references.
    Image* fadeImage = nullptr;
    Ease fadeCurve = Ease::InOutSine;
    GameObject* mainRoot = nullptr;
    Label* rewardCount = nullptr;
    Label* worldText = nullptr;
    Label* levelText = nullptr;
    ProgressConfig worldProgress;
    GameObject* newCarRoot = nullptr;
    Image* newCarProgress = nullptr;
    GameObject* newCarSlot = nullptr;
    VideoWait* getNewCarWait = nullptr;
    VideoWait* claimX3Wait = nullptr;
    GameObject* noThxRoot = nullptr;
    Template<BossChest> _bossChestLink;
    Template<BossChest> _moneyCaseLink;
    GameObject* bossLootChestRoot = nullptr;
    UnlockGunSlotRoot* _unlockGunSlotRoot = nullptr;
    std::vector<ScreenStateConfig> _stateConfigs;
    // Buttons: claim / next, no thanks, options, the chest, continue after the chest. The two
    // video buttons are their VideoWaits' buttons.
    Button* nextButton = nullptr;
    Button* skipButton = nullptr;
    Button* optionsButton = nullptr;
    Button* chestButton = nullptr;
    Button* bossContinueButton = nullptr;

    void Show(bool immediately, std::function<void()> action) override;
    void Hide(bool immediately, std::function<void()> action) override;

    void OnNextBtnClicked();
    void OnSkipClick();
    void OnOptionsClick();
    void OnClaimTripleReward();
    void OnBossRewardChestOpen();
    void OnBossRewardContinueClick();

    void SetNewScreenState();
    void CreateRewardChest(const Template<BossChest>& link);

    CongratStates CurrentState() const { return currentState; }
    void SetCurrentState(CongratStates state) { currentState = state; }
    int LevelCoins() const { return levelCoins; }
    bool RateUsShowed() const { return rateUsShowed; }
    BossChest* CreatedBossChest() const { return createdBossChest.Get(); }
    PlayerCarConfig* NewCarView() const { return newCarView.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRateUs();
    void ShowFade();
    void UpdateNewCarProgress();
    void SimpleCollect();
    void ShowNewCarOffer();
    // Builds the next level, the interstitial step (or none) running once it is ready, and goes
    // back to the main screen.
    void NextLevel(bool withInterstitial);
    void DelayNoThanks();

    CongratStates currentState = CongratStates::None;
    bool rateUsShowed = false;
    int levelCoins = 0;
    Ref<PlayerCarConfig> newCarView;
    Ref<BossChest> createdBossChest;
    std::vector<Subscription> clicks;
};

}  // namespace lf

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "core/LevelConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "road/BossChest.h"
#include "road/PresetManager.h"
#include "ui/CongratScreen.h"
#include "ui/GUIPopupManager.h"
#include "ui/UnlockGunSlot.h"
#include "ui/UnlockGunSlotRoot.h"
#include "ui/VideoWait.h"
#include "weapons/GunsManager.h"

namespace lf {
namespace {

// The congratulations screen of the built "Main" scene, shown as the finish line shows it, on a
// chosen player level with a chosen coin pick-up, and answered through its buttons.
class CongratScreenTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        // The rating prompt is its own case; elsewhere it would cover the buttons.
        sdk.SetShowCustomRatingPrompt(false);
    }

    // Rebuilds the scene from a fresh store on `level` (with the remote config and the next-car
    // progress given), waits for the level and shows the screen as won with `gathered` coins
    // picked up.
    CongratScreen& WinLevel(int level, int gathered, const std::string& remote = "{}", float carProgress = 0.f,
                            LocationType location = LocationType::Location1) {
        scene.reset();
        PrefsStore::Instance().DeleteAll();
        PrefsStore::Instance().SetInt(PlayerManager::LevelKey, level);
        PrefsStore::Instance().SetInt(PresetManager::LocationKey, static_cast<int>(location));
        PrefsStore::Instance().SetFloat(UnlocksManager::NEXT_CAR_PROGRESS, carProgress);
        sdk.SetRemoteConfigJson(remote);
        scene = std::make_unique<Scene>("Main");
        scene->MakeActive();
        BuildScene();
        EXPECT_GE(FramesUntil([&] { return LevelReady(); }, 600), 0);
        LevelManager::Instance()->CurrentLevelConfig()->addCoins = gathered;
        coinsBefore = PlayerManager::Instance()->Coins();
        locationBefore = PresetManager::CurrentLocationType();
        GUIScreenManager::Instance()->ShowScreenWithId(ScreenId::Congrat);
        auto* screen = dynamic_cast<CongratScreen*>(GUIScreenManager::Instance()->GetScreenById(ScreenId::Congrat));
        EXPECT_NE(screen, nullptr);
        EXPECT_GE(FramesUntil([&] { return GUIScreenManager::CurrentScreenId == ScreenId::Congrat; }, 120), 0);
        return *screen;
    }

    static bool Ready(const Button* b) {
        return b && b->Interactable && b->GetGameObject()->ActiveInHierarchy() &&
               b->GetGameObject()->GetTransform().LocalScale().x >= 0.99f &&
               !GUIScreenManager::Instance()->IsInTransition();
    }
    // Waits until the button can be pressed (the dimming takes two seconds), then taps it.
    bool Press(const Button* b, int budget = 600) {
        if (FramesUntil([&] { return Ready(b); }, budget) < 0) return false;
        const auto* rect = b->GetGameObject()->GetComponent<RectTransform>();
        Tap(rect->GetCanvas()->CanvasToScreen(rect->CanvasRect().Center()));
        return true;
    }
    bool BackOnMain() {
        return FramesUntil([&] { return LevelReady(); }, 900) >= 0;
    }
    static const Button* VideoButton(const VideoWait* wait) { return wait ? wait->mainButton : nullptr; }
    int CoinsGained() const { return PlayerManager::Instance()->Coins() - coinsBefore; }
    int Interstitials() const { return static_cast<int>(sdk.ShownInterstitials().size()); }

    int coinsBefore = 0;
    LocationType locationBefore = LocationType::None;
};

// The plain claim pays the clamped reward once; the interstitial comes only after level 3, and
// never after a rating prompt.
TEST_F(CongratScreenTest, ClaimPaysTheClampedRewardAndAdsFollowTheLevel) {
    struct Case {
        int level;
        int gathered;
        bool rating;
        int reward;
        int interstitials;
    };
    const Case cases[] = {
        {3, 60, false, 50, 1},  // capped at 50; level 4 next: an interstitial
        {3, 0, false, 10, 1},   // nothing picked up still pays ten
        {2, 7, false, 17, 0},   // level 3 next: too early for an interstitial
        {3, 20, true, 30, 0},   // the rating prompt started: no interstitial after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " gathered " + std::to_string(c.gathered));
        sdk.SetShowCustomRatingPrompt(c.rating);
        sdk.ClearRecords();
        CongratScreen& screen = WinLevel(c.level, c.gathered);
        EXPECT_EQ(screen.CurrentState(), CongratStates::Claim);
        EXPECT_EQ(screen.LevelCoins(), c.reward);
        EXPECT_EQ(screen.rewardCount->GetText(), "+" + std::to_string(c.reward));
        // The level is raised while the screen shows; the texts name the level just won.
        EXPECT_EQ(PlayerManager::PlayerLevel(), c.level + 1);
        EXPECT_EQ(screen.RateUsShowed(), c.rating);
        // The won level is reported once, with the level just won, and its summary as a win.
        EXPECT_EQ(sdk.CountEvents("level_completed"), 1);
        ASSERT_NE(sdk.LastEvent("level_completed"), nullptr);
        EXPECT_EQ(nlohmann::json::parse(sdk.LastEvent("level_completed")->Line),
                  nlohmann::json({{"event", "level_completed"}, {"level", c.level}, {"score", 0}}));
        ASSERT_NE(sdk.LastEvent("level_summary"), nullptr);
        EXPECT_NE(sdk.LastEvent("level_summary")->Line.find("win"), std::string::npos);
        if (c.rating) {
            ASSERT_GE(FramesUntil([] { return GUIPopupManager::Instance()->CurrentPopup() != nullptr; }, 120), 0);
            GUIPopupManager::Instance()->CloseCurrentPopup();
        }
        ASSERT_TRUE(Press(screen.nextButton));
        ASSERT_TRUE(BackOnMain());
        EXPECT_EQ(CoinsGained(), c.reward);
        EXPECT_EQ(Interstitials(), c.interstitials);
        if (c.interstitials) {
            EXPECT_EQ(sdk.ShownInterstitials().back(), CongratScreen::InterstitialPlacement);
        }
    }
}

// A bonus level: the triple claim when it is on (a floor of 30), a plain claim when it is off; a
// failed video leaves the offer waiting, "no thanks" pays the untripled reward.
TEST_F(CongratScreenTest, BonusLevelTripleClaim) {
    constexpr int Bonus = 4;
    {
        SCOPED_TRACE("triple off");
        CongratScreen& screen = WinLevel(Bonus, 5, R"({"IsTripleClaimAvailable": 0})");
        EXPECT_EQ(screen.CurrentState(), CongratStates::Claim);
        EXPECT_EQ(screen.LevelCoins(), 15);
        ASSERT_TRUE(Press(screen.nextButton));
        ASSERT_TRUE(BackOnMain());
        EXPECT_EQ(CoinsGained(), 15);
    }
    {
        SCOPED_TRACE("video failed, then watched");
        sdk.SetVideoOutcome(CongratScreen::TriplePlacement, ScriptedSdk::VideoOutcome::Fail);
        CongratScreen& screen = WinLevel(Bonus, 5);
        EXPECT_EQ(screen.CurrentState(), CongratStates::ClaimX3);
        EXPECT_EQ(screen.LevelCoins(), 30);
        ASSERT_TRUE(Press(VideoButton(screen.claimX3Wait)));
        // The money case stands there, shut, until the video is watched.
        ASSERT_NE(screen.CreatedBossChest(), nullptr);
        EXPECT_FALSE(screen.CreatedBossChest()->IsOpened());
        EXPECT_EQ(screen.CurrentState(), CongratStates::ClaimX3);
        EXPECT_EQ(CoinsGained(), 0);
        sdk.SetVideoOutcome(CongratScreen::TriplePlacement, ScriptedSdk::VideoOutcome::Success);
        ASSERT_TRUE(Press(VideoButton(screen.claimX3Wait)));
        EXPECT_EQ(screen.CurrentState(), CongratStates::ClaimX3Done);
        EXPECT_EQ(screen.rewardCount->GetText(), "+90");
        ASSERT_NE(screen.CreatedBossChest(), nullptr);
        EXPECT_TRUE(screen.CreatedBossChest()->IsOpened());
        EXPECT_EQ(CoinsGained(), 0) << "tripled, not yet collected";
        ASSERT_TRUE(Press(screen.nextButton));
        ASSERT_TRUE(BackOnMain());
        EXPECT_EQ(CoinsGained(), 90);
    }
    {
        SCOPED_TRACE("no thanks");
        CongratScreen& screen = WinLevel(Bonus, 5);
        ASSERT_EQ(screen.CurrentState(), CongratStates::ClaimX3);
        ASSERT_TRUE(Press(screen.skipButton));
        ASSERT_TRUE(BackOnMain());
        EXPECT_EQ(CoinsGained(), 30);
    }
}

// A boss level reads +10 but pays nothing on its own path: the chest opens onto the gun slots,
// two locked guns and the boss coins.
TEST_F(CongratScreenTest, BossChestLeadsToTheGunSlots) {
    constexpr int Boss = 8;
    CongratScreen& screen = WinLevel(Boss, 40);
    ASSERT_EQ(LevelManager::Instance()->CurrentLevelConfig()->flow.type, LevelType::BossLevel);
    EXPECT_EQ(screen.CurrentState(), CongratStates::BossReward);
    EXPECT_EQ(screen.rewardCount->GetText(), "+10");
    ASSERT_TRUE(Press(screen.chestButton));
    EXPECT_EQ(screen.CurrentState(), CongratStates::BossRewardTaken);
    UnlockGunSlotRoot& slots = *screen._unlockGunSlotRoot;
    ASSERT_GE(FramesUntil([&] { return slots.GetGameObject()->ActiveInHierarchy(); }, 120), 0);
    EXPECT_FALSE(slots.IsContinueDisplayed());

    std::vector<GunType> offered;
    const UnlockGunSlot* money = nullptr;
    for (const UnlockGunSlot* slot : slots._gunSlots) {
        ASSERT_TRUE(slot->GetGameObject()->ActiveSelf());
        if (slot->IsMoneySlot()) {
            money = slot;
            continue;
        }
        EXPECT_FALSE(GunsManager::Instance()->IsGunUnlocked(slot->CurrentGun()));
        offered.push_back(slot->CurrentGun());
    }
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_NE(offered[0], offered[1]);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->unlockTextFields.front()->GetText(), UnlockGunSlot::ClaimText);

    // The first gun free; the other gun and the coins then cost a video.
    ASSERT_TRUE(Press(slots._gunSlots.front()->freeTakeButton));
    EXPECT_TRUE(GunsManager::Instance()->IsGunUnlocked(offered[0]));
    EXPECT_TRUE(slots.IsContinueDisplayed());
    EXPECT_TRUE(slots._gunSlots.front()->IsTaken());
    EXPECT_TRUE(money->IsVideoOffer());
    ASSERT_TRUE(Press(screen.bossContinueButton));
    ASSERT_TRUE(BackOnMain());
    EXPECT_EQ(CoinsGained(), 0);
    EXPECT_EQ(PlayerManager::PlayerLevel(), Boss + 1);
}

// Every eighth level won moves the game on to the next location, stored; the levels between
// stay where they are. After the fifth location the first comes back.
TEST_F(CongratScreenTest, EveryEighthLevelMovesToTheNextLocation) {
    struct Case {
        int level;
        LocationType from, to;
    } cases[] = {
        {7, LocationType::Location1, LocationType::Location1},
        {8, LocationType::Location1, LocationType::Location2},
        {9, LocationType::Location2, LocationType::Location2},
        {16, LocationType::Location2, LocationType::Location3},
        {40, LocationType::Location5, LocationType::Location1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        WinLevel(c.level, 0, "{}", 0.f, c.from);
        ASSERT_EQ(locationBefore, c.from);
        EXPECT_EQ(PresetManager::CurrentLocationType(), c.to);
        EXPECT_EQ(PrefsStore::Instance().GetInt(PresetManager::LocationKey), static_cast<int>(c.to));
    }
}

// The first level ends as the tutorial whatever its kind: its chest shows the guns the player
// starts with, and continuing waits for each of them to be tapped.
TEST_F(CongratScreenTest, TutorialCompleteShowsTheStartingGuns) {
    CongratScreen& screen = WinLevel(1, 0);
    EXPECT_EQ(screen.CurrentState(), CongratStates::TutorComplete);
    EXPECT_EQ(screen.levelText->GetText(), "TUTORIAL\nCOMPLETE");
    ASSERT_TRUE(Press(screen.chestButton));
    UnlockGunSlotRoot& slots = *screen._unlockGunSlotRoot;
    ASSERT_GE(FramesUntil([&] { return slots.GetGameObject()->ActiveInHierarchy(); }, 120), 0);
    std::vector<GunType> shown;
    for (const UnlockGunSlot* slot : slots._gunSlots)
        if (slot->GetGameObject()->ActiveSelf()) {
            EXPECT_TRUE(slot->IsTutorialGuns());
            shown.push_back(slot->CurrentGun());
        }
    EXPECT_EQ(shown, (std::vector<GunType>{GunType::BoomR, GunType::ModelG}));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_FALSE(slots.IsContinueDisplayed()) << "after " << i << " taps";
        ASSERT_TRUE(Press(slots._gunSlots[i]->freeTakeButton));
    }
    EXPECT_TRUE(slots.IsContinueDisplayed());
    ASSERT_TRUE(Press(screen.bossContinueButton));
    ASSERT_TRUE(BackOnMain());
    EXPECT_EQ(CoinsGained(), 0);
    EXPECT_EQ(PlayerManager::PlayerLevel(), 2);
}

// A full next-car bar: after the claim the car is offered for a video. Taken, the car is the
// player's and no interstitial follows; a failed video keeps the offer; "no thanks" skips the car.
TEST_F(CongratScreenTest, FullBarOffersTheNextCar) {
    enum class Answer { Watch, FailThenWatch, NoThanks };
    for (Answer answer : {Answer::Watch, Answer::FailThenWatch, Answer::NoThanks}) {
        SCOPED_TRACE(static_cast<int>(answer));
        sdk.ClearRecords();
        sdk.SetVideoOutcome(CongratScreen::NewCarPlacement, answer == Answer::FailThenWatch
                                                                ? ScriptedSdk::VideoOutcome::Fail
                                                                : ScriptedSdk::VideoOutcome::Success);
        // Winning level 5 leads to level 6: ads would be due.
        CongratScreen& screen = WinLevel(5, 0, "{}", 100.f);
        ASSERT_EQ(screen.CurrentState(), CongratStates::Claim);
        const CarConfig* next = UnlocksManager::Instance()->NextCarToUnlock();
        ASSERT_NE(next, nullptr);
        const PlayerCarType car = next->type;
        ASSERT_TRUE(Press(screen.nextButton));
        ASSERT_GE(FramesUntil([&] { return screen.CurrentState() == CongratStates::GetNewCar; }, 300), 0);
        EXPECT_EQ(CoinsGained(), 10) << "the claim is paid before the offer";
        ASSERT_NE(screen.NewCarView(), nullptr);
        UnlocksManager& unlocks = *UnlocksManager::Instance();
        if (answer == Answer::NoThanks) {
            ASSERT_TRUE(Press(screen.skipButton));
            ASSERT_TRUE(BackOnMain());
            EXPECT_EQ(unlocks.NextCarProgress(), 0.f);
            const auto& skipped = unlocks.SkipedCars();
            EXPECT_NE(std::find(skipped.begin(), skipped.end(), car), skipped.end());
            EXPECT_NE(unlocks.CurrentCar(), car);
            EXPECT_EQ(Interstitials(), 1);
            continue;
        }
        ASSERT_TRUE(Press(VideoButton(screen.getNewCarWait)));
        if (answer == Answer::FailThenWatch) {
            EXPECT_EQ(screen.CurrentState(), CongratStates::GetNewCar);
            EXPECT_NE(unlocks.CurrentCar(), car);
            sdk.SetVideoOutcome(CongratScreen::NewCarPlacement, ScriptedSdk::VideoOutcome::Success);
            ASSERT_TRUE(Press(VideoButton(screen.getNewCarWait)));
        }
        ASSERT_TRUE(BackOnMain());
        EXPECT_EQ(unlocks.CurrentCar(), car);
        EXPECT_EQ(CoinsGained(), 10);
        EXPECT_EQ(Interstitials(), 0) << "no interstitial after a car taken by video";
    }
}

}  // namespace
}  // namespace lf

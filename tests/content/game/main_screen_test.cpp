/*
 * Plays the main scene frame by frame and checks what the HUD, the failed screen, the settings
 * popup and the pause overlay show, play and store. Each test begins with StartAt, which throws
 * away the scene the fixture has just built and builds another for the wanted level and remote
 * config. From there a test acts by touches or by calling a handler, and lets frames pass where a
 * change takes time. The evidence is the state of the scene objects, the play count of the sound
 * back end and the calls the scripted SDK has recorded.
 */
#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "feedback/AtlasManager.h"
#include "feedback/SoundManager.h"
#include "platform/app/AppServices.h"
#include "platform/audio/NullAudio.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "feedback/AccessibilitySettings.h"
#include "feedback/ColorPalette.h"
#include "ui/AccessibilityToggle.h"
#include "ui/GUIPopupManager.h"
#include "ui/LevelFailedScreen.h"
#include "ui/MainScreen.h"
#include "ui/PauseOverlay.h"
#include "ui/SettingsPopup.h"
#include "ui/SoundsController.h"
#include "ui/TextSizeSelector.h"
#include "content/ui/UiKit.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CursorManager.h"

namespace lf {
namespace {

// The Main scene with a recording sound back end, starting at a chosen level.
class MainScreenTest : public MainSceneFixture {
protected:
    // The back ends are registered before the base builds the scene, so sounds played during the
    // build already reach them.
    void SetUp() override {
        AppServices::Set(&audio, &haptics);
        MainSceneFixture::SetUp();
    }
    // The reverse order of SetUp: the scene goes while the back ends are still registered, and
    // only then are the pointers to these members cleared.
    void TearDown() override {
        MainSceneFixture::TearDown();
        AppServices::Set(nullptr, nullptr);
    }
    // SetUp has already run by now, so its scene is torn down first. The steps of the set-up are
    // then repeated by hand, because the remote config and the level must be in place before
    // BuildScene. The level is set after the last DeleteAll, so the wipe cannot take it away.
    void StartAt(int level, const std::string& remote = "{}") {
        TearDown();
        PrefsStore::Instance().DeleteAll();
        AppServices::Set(&audio, &haptics);
        SceneFixture::SetUp();
        PublisherSdk::Set(&sdk);
        sdk.SetRemoteConfigJson(remote);
        PrefsStore::Instance().Open(prefsDir.Path());
        PrefsStore::Instance().DeleteAll();
        PlayerManager::SetPlayerLevel(level);
        BuildScene();
        // FramesUntil returns the number of frames it took, or a negative number when the limit
        // runs out, so zero or more means the level is ready.
        ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
    }
    MainScreen* Main() { return MainScreen::Find(); }
    // Tap takes screen coordinates, so the centre of the button is converted from canvas space
    // first. The button needs a RectTransform under a canvas.
    void Press(Button* button) {
        auto* rt = button->GetGameObject()->GetComponent<RectTransform>();
        Tap(rt->GetCanvas()->CanvasToScreen(rt->CanvasRect().Center()));
    }
    // Must be called while the level waits for its first tap. The tap starts it, and the damage
    // waits for an active enemy so that the loss falls within a running fight.
    void FailTheLevel() {
        Tap({270.f, 300.f});
        ASSERT_GE(FramesUntil([&] { return CarManager::Instance()->CurrentCarEnemy()->IsCarActive; }, 600), 0);
        PlayerManager::Instance()->DamagePlayer(1e6f);
        dynamic_cast<CarPlayer*>(CarManager::Instance()->CurrentCarPlayer())->FailLevel();
        auto* failed = dynamic_cast<LevelFailedScreen*>(GUIScreenManager::Instance()->GetScreenById(ScreenId::LevelFailed));
        ASSERT_NE(failed, nullptr);
        // The restart button grows in after the screen opens. Waiting for nearly full scale, with
        // a little room for rounding, lets a caller press it straight away.
        ASSERT_GE(FramesUntil([&] { return failed->restartRoot->ActiveInHierarchy() &&
                                           failed->restartRoot->GetTransform().LocalScale().x >= 0.999f; },
                              400),
                  0);
    }

    NullAudio audio;
    NullHaptics haptics;
};

// One row for each rule: level 1 has no banner even with default switches, turning the display off
// also silences it, and turning the sound off leaves the banner up.
TEST_F(MainScreenTest, BannerFollowsTheLevelAndTheRemoteSwitches) {
    const struct {
        int level;
        const char* remote;
        bool shown;
        bool sound;
    } cases[] = {
        {1, "{}", false, false},
        {3, "{}", true, true},
        {3, R"({"PerfectDisplayOn": 0})", false, false},
        {3, R"({"PerfectSoundOn": 0})", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.remote);
        StartAt(c.level, c.remote);
        MainScreen* main = Main();
        ASSERT_NE(main, nullptr);
        // Read after StartAt, so sounds from building the scene are not taken for the banner's.
        const int before = audio.PlayCount();
        main->ShowPerfect(PerfectType::Headshot);  // its entry has a sound key
        EXPECT_EQ(main->perfectRoot->GetGameObject()->ActiveSelf(), c.shown);
        EXPECT_EQ(audio.PlayCount() > before, c.sound);
        if (c.shown) {
            EXPECT_EQ(main->perfectFields[0]->GetText(), "HEADSHOT!");
            // It crosses and leaves on its own, on unscaled time.
            FramesUntil([&] { return !main->perfectRoot->GetGameObject()->ActiveSelf(); }, 120);
            // The wait above drops its result, so this is the check that fails if the banner is
            // still up after 120 frames.
            EXPECT_FALSE(main->perfectRoot->GetGameObject()->ActiveSelf());
        }
    }
}

// The ratings are listed by hand, so a new PerfectType is covered only once it is added here.
TEST_F(MainScreenTest, EveryRatingHasBannerTexts) {
    StartAt(1);
    for (PerfectType t : {PerfectType::Countered, PerfectType::Flawless, PerfectType::Perfect, PerfectType::Excellent,
                          PerfectType::Good, PerfectType::Headshot, PerfectType::Dodged}) {
        const PerfectTexts* entry = Main()->FindPerfectTexts(t);
        ASSERT_NE(entry, nullptr) << EnumName(t);
        EXPECT_FALSE(entry->texts.empty());
        EXPECT_FALSE(entry->localizeKey.empty());
    }
}

TEST_F(MainScreenTest, ABoosterCarLevelShowsNoVsBadgeAndAFriendlySkull) {
    StartAt(2);
    // The HUD reads the line-up: make the booster car open it.
    LevelConfig* cfg = LevelManager::Instance()->CurrentLevelConfig();
    ASSERT_GE(cfg->flow.enemies.size(), 1u);
    // Changed after the level is built but before the tap, because the HUD takes its badge and
    // skulls from the line-up when the fight starts.
    cfg->flow.enemies.front().type = CarType::BoostersCar;
    cfg->CurrentCarType = CarType::BoostersCar;
    Tap({270.f, 300.f});
    MainScreen* main = Main();
    FramesUntil([&] { return !main->logoRoot->GetGameObject()->ActiveSelf(); }, 60);
    EXPECT_FALSE(main->vsRoot->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(main->boostersView->ActiveSelf());
    const Sprite* emma = AtlasManager::Instance()->GetUISprite(MainScreen::emmaSocket);
    ASSERT_NE(emma, nullptr);
    EXPECT_EQ(main->_skulls[0].skullImage->SpriteRef, emma);
    EXPECT_EQ(main->_skulls[1].skullImage->SpriteRef, AtlasManager::Instance()->GetUISprite(MainScreen::botSocket));
    // Slots 0 to size - 1 belong to the line-up, so the slot at index size is the first spare one:
    // with two enemies, the third skull stays hidden.
    EXPECT_FALSE(main->_skulls[cfg->flow.enemies.size()].skullRoot->GetGameObject()->ActiveSelf());
}

// StartAt brings up the first menu, so the ShowPreGameScreen(true) below counts as the second.
// Level 3 gets no offer even then, level 4 does, and leaving the menu takes the offer down.
TEST_F(MainScreenTest, CrossPromotionFromTheSecondMenuOnAndFromLevelFour) {
    const struct {
        int level;
        bool offered;
    } cases[] = {{3, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        StartAt(c.level);
        MainScreen* main = Main();
        EXPECT_FALSE(sdk.IsCrossPromoShown()) << "never on the first menu";
        main->ShowPreGameScreen(true);
        EXPECT_EQ(sdk.IsCrossPromoShown(), c.offered);
        main->ShowPreGameScreen(false);
        EXPECT_FALSE(sdk.IsCrossPromoShown());
    }
}

// The second pop has to restart the wait. It lasts 1.7 s, or 102 frames: counted from the second
// pop, the counter is still up after 100 frames and gone after 115. Counted from the first, it
// would have gone 42 frames after the second pop. The skulls give way to the counter and come back
// when it hides.
TEST_F(MainScreenTest, TheCoinCounterPopsAgainAndHidesAfterTheLastPop) {
    StartAt(3);
    Tap({270.f, 300.f});
    MainScreen* main = Main();
    main->DisplayMoneyRoot();
    for (int i = 0; i < 60; ++i) Frame();  // 1 s later, a second pick-up
    main->DisplayMoneyRoot();
    EXPECT_FALSE(main->skullsRoot->ActiveSelf());
    for (int i = 0; i < 100; ++i) Frame();  // 0.3 s pop + 1.4 s: still up
    EXPECT_TRUE(main->collectorsRoot->ActiveSelf());
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_FALSE(main->collectorsRoot->ActiveSelf());
    EXPECT_TRUE(main->skullsRoot->ActiveSelf());
}

// The remote switch is on for both levels, so the level alone decides. On level 2 even a direct
// ShowDodgeHint has no effect, while on level 1 hiding the dodge hint brings the shoot hint back.
TEST_F(MainScreenTest, LevelOneHintsAndTheTutorialOverlayOnlyOnTheFirstLevel) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        StartAt(level, R"({"NewTutorialHintOn": 1})");
        Tap({270.f, 300.f});
        MainScreen* main = Main();
        for (int i = 0; i < 40; ++i) Frame();
        EXPECT_EQ(main->HintRoutineRunning(), level == 1);
        EXPECT_EQ(main->TutorHint() != nullptr, level == 1);
        main->ShowDodgeHint();
        EXPECT_EQ(main->DodgeHintOn(), level == 1);
        if (level == 1) {
            EXPECT_EQ(main->CurrentHint(), HintType::Dodge);
            main->HideDodgeHint();
            EXPECT_EQ(main->CurrentHint(), HintType::Shoot);
        }
    }
}

TEST_F(MainScreenTest, FailedScreenTakesOneChoiceAndAdsByLevel) {
    StartAt(3);
    // A held video stays running until FinishHeldVideo, which leaves time for the second tap and
    // the restart click to arrive during it.
    sdk.SetHoldVideos(true);
    // A failed ASSERT inside the helper only leaves the helper; this wrapper is what ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(FailTheLevel());
    auto* failed = dynamic_cast<LevelFailedScreen*>(GUIScreenManager::Instance()->GetScreenById(ScreenId::LevelFailed));
    EXPECT_EQ(sdk.CountEvents("level_failed"), 1);
    EXPECT_EQ(sdk.CountEvents("stage_failed"), 1);
    // Fatal on failure, because the next line dereferences the recorded event.
    ASSERT_EQ(sdk.CountEvents("level_summary"), 1);
    EXPECT_NE(sdk.LastEvent("level_summary")->Line.find("\"status\":\"lose\""), std::string::npos);
    failed->OnSkipClicked();
    failed->OnSkipClicked();
    EXPECT_EQ(sdk.ShownVideos().size(), 1u) << "a double tap starts one video";
    failed->OnRestartBtnClicked();  // no second choice while the video runs
    EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::LevelFailed);
    sdk.FinishHeldVideo();
}

TEST_F(MainScreenTest, RestartShowsTheInterstitialOnlyAboveLevelThree) {
    for (int level : {3, 7}) {
        SCOPED_TRACE(level);
        StartAt(level);
        ASSERT_NO_FATAL_FAILURE(FailTheLevel());
        auto* failed =
            dynamic_cast<LevelFailedScreen*>(GUIScreenManager::Instance()->GetScreenById(ScreenId::LevelFailed));
        Press(failed->restartButton);
        ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 600), 0);
        // Taken from the level after the rebuild, not from the loop's, so the check holds whether
        // or not the restart moves the player on. Level 3 itself shows no ad; level 4 would.
        const bool expected = PlayerManager::PlayerLevel() > 3;
        EXPECT_EQ(!sdk.ShownInterstitials().empty(), expected) << "level after restart " << PlayerManager::PlayerLevel();
    }
}

// The setting changes before the click sound is played: switching off mutes its own click, and
// switching on lets it be heard.
TEST_F(MainScreenTest, TurningSoundOffIsSilentAndOnClicks) {
    StartAt(3);
    GUIPopupManager::Instance()->ShowPopupWithId(PopupId::Settings);
    FramesUntil([&] { return GUIPopupManager::Instance()->CurrentPopup() != nullptr; }, 60);
    auto* toggle = GUIPopupManager::Instance()->CurrentPopup()->GetGameObject()->GetComponentInChildren<SoundsController>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(SoundManager::IsSoundOn());
    // Read once the popup is open, so that only the toggle's own sound can change the count.
    int before = audio.PlayCount();
    toggle->SoundChangeClicked();
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_EQ(audio.PlayCount(), before);
    toggle->SoundChangeClicked();
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_GT(audio.PlayCount(), before);
    EXPECT_EQ(toggle->_image->SpriteRef, AtlasManager::Instance()->GetUISprite("UiToggleOn"));
}

// Back has three outcomes, tried in turn: with a popup open it closes that and does not pause,
// with none open it pauses, and while paused it resumes.
TEST_F(MainScreenTest, BackClosesThePopupElsePausesAndResumes) {
    StartAt(3);
    PauseOverlay* pause = scene->Root()->GetComponentInChildren<PauseOverlay>(true);
    ASSERT_NE(pause, nullptr);
    GUIPopupManager* popups = GUIPopupManager::Instance();
    popups->ShowPopupWithId(PopupId::Settings);
    // Back is sent only once the popup has finished opening, so it meets a popup at rest.
    FramesUntil([&] { return popups->CurrentPopup() && !popups->IsInTransition(); }, 60);
    gestures.OnBack.Invoke();
    FramesUntil([&] { return !popups->CurrentPopup(); }, 120);
    EXPECT_EQ(popups->CurrentPopup(), nullptr);
    EXPECT_FALSE(pause->IsPaused());
    gestures.OnBack.Invoke();
    Frame();
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(pause->overlayRoot->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.f);
    gestures.OnBack.Invoke();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.f);
    gestures.OnFocusLost.Invoke();
    EXPECT_TRUE(pause->IsPaused());
    // The time scale is shared by the whole program, so the game is resumed before the test ends.
    pause->Resume();
}

TEST_F(MainScreenTest, AccessibilityRowsOfTheSettingsStoreAndApplyAtOnce) {
    StartAt(3);
    GUIPopupManager* popups = GUIPopupManager::Instance();
    popups->ShowPopupWithId(PopupId::Settings);
    ASSERT_GE(FramesUntil([&] { return popups->CurrentPopup() && !popups->IsInTransition(); }, 120), 0);
    GameObject* popup = popups->CurrentPopup()->GetGameObject();
    std::vector<AccessibilityToggle*> toggles;
    popup->GetComponentsInChildren<AccessibilityToggle>(toggles);
    ASSERT_EQ(toggles.size(), 3u);
    // Finds a row by its switch, so the order of rows in the popup does not matter. The cast gives
    // both returns the same type, which the lambda needs to deduce its result.
    auto toggle = [&](AccessibilityToggle::Switch which) {
        for (AccessibilityToggle* t : toggles)
            if (t->which == which) return t;
        return static_cast<AccessibilityToggle*>(nullptr);
    };
    const int clicks = audio.PlayCount();
    Press(toggle(AccessibilityToggle::Switch::ColorSafe)->button);
    EXPECT_TRUE(AccessibilitySettings::IsColorSafeOn());
    EXPECT_GT(audio.PlayCount(), clicks);
    EXPECT_EQ(toggle(AccessibilityToggle::Switch::ColorSafe)->_image->SpriteRef,
              AtlasManager::Instance()->GetUISprite("UiToggleOn"));
    Press(toggle(AccessibilityToggle::Switch::ReduceShake)->button);
    Press(toggle(AccessibilityToggle::Switch::ReduceSlowMo)->button);
    EXPECT_TRUE(AccessibilitySettings::IsShakeReduced());
    EXPECT_TRUE(AccessibilitySettings::IsSlowMoReduced());

    auto* sizes = popup->GetComponentInChildren<TextSizeSelector>();
    ASSERT_NE(sizes, nullptr);
    ASSERT_EQ(sizes->buttons.size(), 3u);
    EXPECT_TRUE(sizes->marks[0]->ActiveSelf());
    Press(sizes->buttons[2]);
    EXPECT_EQ(AccessibilitySettings::TextSize(), 2);
    EXPECT_FLOAT_EQ(Label::TextScale, AccessibilitySettings::TextScales[2]);
    EXPECT_FALSE(sizes->marks[0]->ActiveSelf());
    EXPECT_TRUE(sizes->marks[2]->ActiveSelf());
    // Back to the first size, which also returns the static Label::TextScale to 1.
    Press(sizes->buttons[0]);
    EXPECT_FLOAT_EQ(Label::TextScale, 1.f);

    // The fight's bars and cursor come up in the safe palette, and follow it back.
    popups->HidePopupWithId(PopupId::Settings);
    // The popup has to be fully gone before the tap that starts the level.
    ASSERT_GE(FramesUntil([&] { return !popups->CurrentPopup() && !popups->IsInTransition(); }, 120), 0);
    Tap({270.f, 300.f});
    Image* health = Main()->playerProgress.hpProgress;
    Image* pointer = CursorManager::Instance()->pointer->GetGameObject()->GetComponent<Image>();
    ASSERT_GE(FramesUntil([&] { return health->GetGameObject()->ActiveInHierarchy() && pointer->GetGameObject()->ActiveInHierarchy(); }, 600), 0);
    const glm::vec4 safe = ColorPalette::Safe(PaletteRole::PlayerHealth);
    // Compared as vec3, so the alpha of the images plays no part.
    EXPECT_EQ(glm::vec3(health->Color), glm::vec3(safe));
    EXPECT_EQ(glm::vec3(pointer->Color), glm::vec3(ColorPalette::Safe(PaletteRole::Cursor)));
    // No frame runs before the next check: a bar already on screen must be recoloured by the
    // setter itself.
    AccessibilitySettings::SetColorSafeOn(false);
    EXPECT_EQ(glm::vec3(health->Color), glm::vec3(UiKit::Health));
}

}  // namespace
}  // namespace lf

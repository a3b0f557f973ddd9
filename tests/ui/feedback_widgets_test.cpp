/*
 * Covers the feedback widgets: damage numbers and their colours, coin flights, the coin counter,
 * the stored on/off toggles and the palette tint. The damage checks are plain static calls, while
 * the rest run on the interface fixture with a preference store opened in a temporary directory.
 * Because that store is a single shared instance, it is emptied before and after each test.
 * Animated widgets are stepped frame by frame, and the toggles and tints are read back directly
 * after each change.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "UiFrameworkFixture.h"
#include "feedback/AccessibilitySettings.h"
#include "feedback/ColorPalette.h"
#include "feedback/VibroController.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Label.h"
#include "ui/ActionCameraController.h"
#include "ui/CoinsSetter.h"
#include "ui/FloatingTextController.h"
#include "ui/GemsCollect.h"
#include "ui/PaletteTint.h"

namespace lf {
namespace {

// The number is the damage, raised to at least 0.5, times the multiplier plus the jitter, kept
// between 1 and 50. For example, 2.9 x 10 + 2 gives 31. The colour is white for the low cases,
// orange from 1 and red from 3.
TEST(DamageNumbers, ColourBandsAndClamps) {
    const glm::vec4 orange{1.f, 0.6f, 0.1f, 1.f};
    const struct {
        float damage;
        int jitter;
        int number;
        const char* band;
    } cases[] = {
        {0.2f, -3, 2, "white"},  // counts as 0.5: 5 - 3
        {0.2f, 2, 7, "white"},
        {0.05f, -3, 2, "white"},
        {0.01f, -3, 2, "white"},
        {1.f, 0, 10, "orange"},
        {2.9f, 2, 31, "orange"},
        {3.f, 0, 30, "red"},
        {10.f, 2, 50, "red"},  // 102 is clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        EXPECT_EQ(GemsCollect::DamageNumber(c.damage, 10, c.jitter), c.number);
        const glm::vec4 col = GemsCollect::DamageColor(c.damage, orange);
        // Red is found by elimination: a colour that is neither the given orange nor white counts
        // as red.
        const std::string band = col == orange ? "orange" : col == glm::vec4(1.f) ? "white" : "red";
        EXPECT_EQ(band, c.band);
    }
    // Never below 1, however low the multiplier.
    EXPECT_EQ(GemsCollect::DamageNumber(0.5f, 1, -3), 1);
}

class FeedbackWidgetsTest : public UiFrameworkFixture {
protected:
    void SetUp() override {
        UiFrameworkFixture::SetUp();
        // Opened before the clearing below, so that DeleteAll acts on the temporary directory's
        // store.
        PrefsStore::Instance().Open(prefsDir.Path());
        PrefsStore::Instance().DeleteAll();
    }
    void TearDown() override {
        PrefsStore::Instance().DeleteAll();
        UiFrameworkFixture::TearDown();
    }
    // Builds a coin layer, a target and a template that makes 50 by 50 coins. The layer is the
    // parent of the coins, so its child count tells how many have been built.
    GemsCollect* MakeGems() {
        GameObject* layer = scene->CreateObject("Coins", canvasGo);
        layer->AddComponent<RectTransform>()->Stretch();
        GameObject* managers = scene->CreateObject("Gems");
        auto* gems = managers->AddComponent<GemsCollect>();
        gems->coinsParent = layer;
        gems->coinTemplateFinish = Element(canvasGo, "Purse");
        gems->coinTemplateLink = Template<RectTransform>("Coin", [](GameObject* root) {
            auto* rt = root->AddComponent<RectTransform>();
            rt->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {50.f, 50.f});
            return rt;
        });
        return gems;
    }

    // As a member it outlives TearDown, which still writes to the store.
    TempDir prefsDir{"ui_feedback_test"};
};

TEST_F(FeedbackWidgetsTest, ASecondUiCoinFlightDropsTheFirstOnesCompletion) {
    GemsCollect* gems = MakeGems();
    RectTransform* from = Element(canvasGo, "Reward");
    int first = 0, second = 0;
    gems->SpawnCoinsFrom(from, [&] { ++first; }, 200.f);
    EXPECT_EQ(gems->CoinsInFlight(), GemsCollect::UiCoins);
    // The condition never holds, so this simply steps for the whole time limit. Half a second
    // leaves the first flight unfinished, as its callback count of 0 confirms below.
    StepUntil([] { return false; }, 0.5f);
    gems->SpawnCoinsFrom(from, [&] { ++second; }, 200.f);
    StepUntil([] { return false; }, 2.f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(gems->CoinsInFlight(), 0) << "every coin went back to the pool";
    // The pool serves the next flight without building new coins.
    const size_t built = gems->coinsParent->ChildCount();
    // An empty callback is accepted. An unchanged child count means that returned coins were
    // reused.
    gems->SpawnCoinsFrom(from, {}, 200.f);
    EXPECT_EQ(gems->coinsParent->ChildCount(), built);
}

TEST_F(FeedbackWidgetsTest, CoinCounterCountsUpAndDropsAtOnce) {
    GameObject* go = scene->CreateObject("Counter", canvasGo);
    go->AddComponent<RectTransform>();
    Label* label = go->AddComponent<Label>();
    auto* counter = go->AddComponent<CoinsSetter>();
    counter->OnCoinsChanged(10, 20);
    EXPECT_TRUE(counter->IsCounting());
    Step(1.f / 60.f);
    Step(1.f / 60.f);
    // Two frames take the label from 10 to 12, so the count moves by whole coins per frame instead
    // of jumping to 20.
    EXPECT_EQ(label->GetText(), "12");
    StepUntil([&] { return !counter->IsCounting(); }, 2.f);
    EXPECT_FALSE(counter->IsCounting());
    counter->OnCoinsChanged(20, 5);
    EXPECT_FALSE(counter->IsCounting()) << "a lower total shows at once";
}

TEST_F(FeedbackWidgetsTest, StoredFormsOfTheToggles) {
    PrefsStore& prefs = PrefsStore::Instance();
    // Only whether key is null matters: null means that nothing is stored, otherwise the value
    // goes under all three real keys. The camera and text toggles take 1 as on but read 2 and -1
    // as off, unlike haptics.
    const struct {
        const char* key;
        int stored;
        bool vibro, camera, text;
    } cases[] = {
        {nullptr, 0, true, true, true},  // nothing stored: all on
        {"", 1, true, true, true},
        {"", 0, false, false, false},
        {"", 2, true, false, false},  // haptics take any non-zero value as on
        {"", -1, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the previous case's values, so a row never reads what an earlier one stored.
        prefs.DeleteAll();
        if (c.key) {
            prefs.SetInt(VibroController::VibroKey, c.stored);
            prefs.SetInt(ActionCameraController::ActionCameraKey, c.stored);
            prefs.SetInt(FloatingTextController::Key, c.stored);
        }
        EXPECT_EQ(VibroController::IsVibroOn(), c.vibro);
        EXPECT_EQ(ActionCameraController::IsActionCamerOn(), c.camera);
        EXPECT_EQ(FloatingTextController::IsFloatingTextOn(), c.text);
    }
    FloatingTextController::SetFloatingTextOn(false);
    // The fallback is the opposite of the expected value, so a setter that stored nothing would
    // fail here; the camera check below does the same with 0.
    EXPECT_EQ(prefs.GetInt(FloatingTextController::Key, 1), 0);
    ActionCameraController::SetActionCamerOn(true);
    EXPECT_EQ(prefs.GetInt(ActionCameraController::ActionCameraKey, 0), 1);
}

TEST_F(FeedbackWidgetsTest, PaletteTintFollowsThePaletteWhileEnabledAndKeepsTheFade) {
    const glm::vec4 red{0.95f, 0.25f, 0.2f, 1.f};
    Image* bar = Element(canvasGo, "Bar")->GetGameObject()->AddComponent<Image>();
    bar->Color = red;
    PaletteTint* tint = PaletteTint::Add(bar, PaletteRole::EnemyHealth);
    ASSERT_NE(tint, nullptr);
    // With the safe palette off, adding a tint leaves the image's colour as it was.
    EXPECT_EQ(bar->Color, red);

    bar->SetAlpha(0.5f);  // a fade under way
    AccessibilitySettings::SetColorSafeOn(true);
    glm::vec4 safe = ColorPalette::Safe(PaletteRole::EnemyHealth);
    // The tint replaces red, green and blue but keeps the image's current alpha, so a fade is not
    // undone by a palette change.
    safe.a = 0.5f;
    EXPECT_EQ(bar->Color, safe);

    // Hidden, it does not follow; shown again, it catches up.
    bar->GetGameObject()->SetActive(false);
    AccessibilitySettings::SetColorSafeOn(false);
    EXPECT_EQ(bar->Color, safe);
    bar->GetGameObject()->SetActive(true);
    // Enabling restores the remembered scene colour, again with the faded alpha of 0.5 and not the
    // original 1.
    EXPECT_EQ(bar->Color, glm::vec4(red.r, red.g, red.b, 0.5f));

    // A tint added while the safe palette is on still remembers the scene's colour.
    AccessibilitySettings::SetColorSafeOn(true);
    Image* cursor = Element(canvasGo, "Cursor")->GetGameObject()->AddComponent<Image>();
    cursor->Color = red;
    PaletteTint::Add(cursor, PaletteRole::Cursor);
    // The safe colour is applied within Add, without waiting for a palette change or a step.
    EXPECT_EQ(cursor->Color, ColorPalette::Safe(PaletteRole::Cursor));
    AccessibilitySettings::SetColorSafeOn(false);
    EXPECT_EQ(cursor->Color, red);
    // A null image is tolerated and gives no tint, so callers may pass an image that does not
    // exist.
    EXPECT_EQ(PaletteTint::Add(nullptr, PaletteRole::Cursor), nullptr);
}

}  // namespace
}  // namespace lf

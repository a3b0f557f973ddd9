#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "UiFrameworkFixture.h"
#include "feedback/VibroController.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Label.h"
#include "ui/ActionCameraController.h"
#include "ui/CoinsSetter.h"
#include "ui/FloatingTextController.h"
#include "ui/GemsCollect.h"

namespace lf {
namespace {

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
        PrefsStore::Instance().Open(prefsDir.Path());
        PrefsStore::Instance().DeleteAll();
    }
    void TearDown() override {
        PrefsStore::Instance().DeleteAll();
        UiFrameworkFixture::TearDown();
    }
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

    TempDir prefsDir{"ui_feedback_test"};
};

TEST_F(FeedbackWidgetsTest, ASecondUiCoinFlightDropsTheFirstOnesCompletion) {
    GemsCollect* gems = MakeGems();
    RectTransform* from = Element(canvasGo, "Reward");
    int first = 0, second = 0;
    gems->SpawnCoinsFrom(from, [&] { ++first; }, 200.f);
    EXPECT_EQ(gems->CoinsInFlight(), GemsCollect::UiCoins);
    StepUntil([] { return false; }, 0.5f);
    gems->SpawnCoinsFrom(from, [&] { ++second; }, 200.f);
    StepUntil([] { return false; }, 2.f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(gems->CoinsInFlight(), 0) << "every coin went back to the pool";
    // The pool serves the next flight without building new coins.
    const size_t built = gems->coinsParent->ChildCount();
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
    EXPECT_EQ(label->GetText(), "12");
    StepUntil([&] { return !counter->IsCounting(); }, 2.f);
    EXPECT_FALSE(counter->IsCounting());
    counter->OnCoinsChanged(20, 5);
    EXPECT_FALSE(counter->IsCounting()) << "a lower total shows at once";
}

TEST_F(FeedbackWidgetsTest, StoredFormsOfTheToggles) {
    PrefsStore& prefs = PrefsStore::Instance();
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
    EXPECT_EQ(prefs.GetInt(FloatingTextController::Key, 1), 0);
    ActionCameraController::SetActionCamerOn(true);
    EXPECT_EQ(prefs.GetInt(ActionCameraController::ActionCameraKey, 0), 1);
}

}  // namespace
}  // namespace lf

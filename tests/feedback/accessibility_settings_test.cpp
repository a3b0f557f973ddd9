#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "TempDir.h"
#include "content/ui/UiKit.h"
#include "feedback/AccessibilitySettings.h"
#include "feedback/ColorPalette.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Label.h"

namespace lf {
namespace {

class AccessibilitySettingsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        PrefsStore::Instance().Open(dir.Path());
        PrefsStore::Instance().DeleteAll();
    }
    void TearDown() override {
        PrefsStore::Instance().DeleteAll();
        Label::TextScale = 1.f;
        SceneFixture::TearDown();
    }
    int Warnings() const { return log.Count("Setting "); }
    LogCapture log;
    TempDir dir{"accessibility"};
};

TEST_F(AccessibilitySettingsTest, StoredValuesOutOfRangeWarnOnceAndReadAsTheDefault) {
    struct Case {
        const char* what;
        void (*store)();
        int textSize;
        bool colorSafe;
        int warnings;
    };
    const Case cases[] = {
        {"nothing stored", [] {}, 0, false, 0},
        {"in range",
         [] {
             PrefsStore::Instance().SetInt(AccessibilitySettings::TextSizeKey, 2);
             PrefsStore::Instance().SetInt(AccessibilitySettings::ColorSafeKey, 1);
         },
         2, true, 0},
        {"above",
         [] {
             PrefsStore::Instance().SetInt(AccessibilitySettings::TextSizeKey, 3);
             PrefsStore::Instance().SetInt(AccessibilitySettings::ColorSafeKey, 2);
         },
         0, false, 2},
        {"below", [] { PrefsStore::Instance().SetInt(AccessibilitySettings::TextSizeKey, -1); }, 0, false, 1},
        {"another type",
         [] {
             PrefsStore::Instance().SetString(AccessibilitySettings::TextSizeKey, "big");
             PrefsStore::Instance().SetFloat(AccessibilitySettings::ColorSafeKey, 1.f);
         },
         0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsStore::Instance().DeleteAll();
        log.Clear();
        c.store();
        EXPECT_EQ(AccessibilitySettings::TextSize(), c.textSize);
        EXPECT_EQ(AccessibilitySettings::IsColorSafeOn(), c.colorSafe);
        // A second read neither warns again nor changes its answer.
        EXPECT_EQ(AccessibilitySettings::TextSize(), c.textSize);
        EXPECT_EQ(AccessibilitySettings::IsColorSafeOn(), c.colorSafe);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

TEST_F(AccessibilitySettingsTest, TextSizeIsClampedStoredAndAppliedToLabels) {
    int changes = 0;
    Subscription sub = AccessibilitySettings::OnChanged.Subscribe([&] { ++changes; });
    const struct { int asked, stored; } cases[] = {{1, 1}, {5, 2}, {-3, 0}, {2, 2}};
    for (const auto& c : cases) {
        AccessibilitySettings::SetTextSize(c.asked);
        EXPECT_EQ(PrefsStore::Instance().GetInt(AccessibilitySettings::TextSizeKey, -1), c.stored) << c.asked;
        EXPECT_FLOAT_EQ(Label::TextScale, AccessibilitySettings::TextScales[c.stored]) << c.asked;
    }
    EXPECT_EQ(changes, 4);
    // Saved at once, like the other settings.
    EXPECT_FALSE(PrefsStore::Instance().IsDirty());

    Label label;
    label.FontSize = 40.f;
    EXPECT_FLOAT_EQ(label.WantedSize(), 40.f * AccessibilitySettings::TextScales[2]);
    label.FollowsTextSize = false;
    EXPECT_FLOAT_EQ(label.WantedSize(), 40.f);
}

TEST_F(AccessibilitySettingsTest, ReductionsSoftenShakeAndSlowMotionOnlyWhenOn) {
    EXPECT_FLOAT_EQ(AccessibilitySettings::ShakeScale(), 1.f);
    EXPECT_FLOAT_EQ(AccessibilitySettings::SlowTimeScale(0.2f), 0.2f);
    AccessibilitySettings::SetShakeReduced(true);
    AccessibilitySettings::SetSlowMoReduced(true);
    EXPECT_FLOAT_EQ(AccessibilitySettings::ShakeScale(), AccessibilitySettings::ReducedShake);
    // 80 % of the way down becomes 24 %: the game still slows, a little.
    EXPECT_NEAR(AccessibilitySettings::SlowTimeScale(0.2f), 0.76f, 1e-6f);
    EXPECT_FLOAT_EQ(AccessibilitySettings::SlowTimeScale(1.f), 1.f);
    EXPECT_FLOAT_EQ(AccessibilitySettings::SlowTimeScale(1.5f), 1.5f);
    EXPECT_EQ(PrefsStore::Instance().GetInt(AccessibilitySettings::ReduceShakeKey), 1);
    EXPECT_EQ(PrefsStore::Instance().GetInt(AccessibilitySettings::ReduceSlowMoKey), 1);
}

// Viénot, Brettel and Mollon's projections for the two red-green deficiencies, on linear RGB.
glm::vec3 Linear(glm::vec4 c) {
    auto f = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return {f(c.r), f(c.g), f(c.b)};
}
glm::vec3 Protan(glm::vec3 c) {
    return {0.11238f * c.r + 0.88762f * c.g, 0.11238f * c.r + 0.88762f * c.g,
            0.00401f * c.r - 0.00401f * c.g + c.b};
}
glm::vec3 Deutan(glm::vec3 c) {
    return {0.29275f * c.r + 0.70725f * c.g, 0.29275f * c.r + 0.70725f * c.g,
            -0.02234f * c.r + 0.02234f * c.g + c.b};
}
// What is left of a colour's hue under these deficiencies is the yellow-blue axis, and lightness.
// Two colours are told apart when one is clearly bluer or clearly lighter (a contrast of 2).
bool ToldApart(glm::vec3 a, glm::vec3 b) {
    const auto blueness = [](glm::vec3 c) { return c.b / std::max(c.r + c.g + c.b, 1e-4f); };
    const auto light = [](glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const float la = light(a) + 0.05f, lb = light(b) + 0.05f;
    return std::abs(blueness(a) - blueness(b)) >= 0.2f || std::max(la, lb) / std::min(la, lb) >= 2.f;
}
bool SeenApart(glm::vec4 a, glm::vec4 b) {
    const glm::vec3 la = Linear(a), lb = Linear(b);
    return ToldApart(Protan(la), Protan(lb)) && ToldApart(Deutan(la), Deutan(lb));
}

TEST_F(AccessibilitySettingsTest, SafePaletteKeepsThePairsThatMeanOppositesApart) {
    // Pairs seen side by side: the two health bars, the player's health over armor, the damage
    // tiers. (Armor and the enemy's health are at opposite ends of the screen.)
    const struct {
        PaletteRole a, b;
        glm::vec4 standardA, standardB;
    } pairs[] = {
        {PaletteRole::PlayerHealth, PaletteRole::EnemyHealth, UiKit::Health, UiKit::Enemy},
        {PaletteRole::PlayerHealth, PaletteRole::Armor, UiKit::Health, UiKit::Armor},
        {PaletteRole::DamageMid, PaletteRole::DamageHigh, glm::vec4(1.f, 0.6f, 0.1f, 1.f),
         glm::vec4(1.f, 0.18f, 0.15f, 1.f)},
    };
    // The standard health pair is what this guards against: a green and a red that look alike.
    EXPECT_FALSE(SeenApart(UiKit::Health, UiKit::Enemy));
    for (const auto& p : pairs) {
        EXPECT_EQ(ColorPalette::Pick(p.a, p.standardA), p.standardA);
        AccessibilitySettings::SetColorSafeOn(true);
        const glm::vec4 a = ColorPalette::Pick(p.a, p.standardA), b = ColorPalette::Pick(p.b, p.standardB);
        EXPECT_TRUE(SeenApart(a, b)) << static_cast<int>(p.a) << " vs " << static_cast<int>(p.b);
        AccessibilitySettings::SetColorSafeOn(false);
    }
    // The scene's alpha stays: fades belong to the scene.
    AccessibilitySettings::SetColorSafeOn(true);
    EXPECT_FLOAT_EQ(ColorPalette::Pick(PaletteRole::Cursor, glm::vec4(1.f, 0.f, 0.f, 0.4f)).a, 0.4f);
}

}  // namespace
}  // namespace lf

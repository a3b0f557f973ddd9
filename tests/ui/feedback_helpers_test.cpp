/*
 * Exercises the small interface helpers: curve lookup, easing set from a config, translated text
 * with placeholders, a one-off bounce and a fading record. The cases run on the fixture's canvas
 * and tween service, and stepping the scene is what moves the tweens on. Values are sampled
 * partway as well as at the end, because an ease, a delay or a restart only shows while the tween
 * is running. Tween counts on the target objects then show that nothing was stacked or left
 * behind.
 */
#include <gtest/gtest.h>

#include "UiFrameworkFixture.h"
#include "core/ExtensionMethods.h"
#include "platform/ui/Label.h"
#include "ui/LocalizeOnEnable.h"
#include "ui/UIElementsFading.h"

namespace lf {
namespace {

class Helpers : public UiFrameworkFixture {
protected:
    void SetUp() override {
        // Must run first, since it creates the curves manager that the next line fills.
        UiFrameworkFixture::SetUp();
        // Distinctive at t = 0.5: 0.9, where linear gives 0.5 and in-cubic 0.125.
        curves->curves.push_back(
            {"bounce", AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {0.5f, 0.9f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}})});
    }
    // A one-second tween of a float with a starting ease, a config applied, sampled at half time.
    float HalfwayWith(const TweenEaseConfig& config) {
        // Lies outside the tween's 0 to 1 range, so a setter that never ran cannot match an
        // expected value.
        float value = -1.f;
        Tween t =
            TweenService::Get().Value(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::InCubic);
        // In-cubic is already set here, so a config that changes nothing samples 0.5 cubed, which
        // is 0.125.
        tweens->SetEaseAndAction(t, config);
        StepFor(0.5f);
        // The setter holds a reference to the local value, so the tween must be gone before this
        // method returns.
        t.Kill();
        return value;
    }
};

TEST_F(Helpers, CurveLookupIsExactAndLogsMisses) {
    LogCapture log;
    EXPECT_NE(curves->GetCurveById("bounce"), nullptr);
    EXPECT_EQ(curves->GetCurveById("Bounce"), nullptr);
    EXPECT_TRUE(log.Contains("No curve with such id = Bounce"));
    EXPECT_EQ(log.Count("No curve with such id = "), 1);
}

TEST_F(Helpers, EaseConfigPicksCurveNamedEaseOrKeepsTheTweensOwn) {
    struct Case {
        const char* what;
        TweenEaseConfig config;
        float halfway;
        bool logsMiss;
    };
    const Case cases[] = {
        {"curve by id", {Ease::Linear, true, "bounce"}, 0.9f, false},
        {"misspelt curve keeps in-cubic", {Ease::Linear, true, "bounse"}, 0.125f, true},
        {"named ease ignores the curve id", {Ease::Linear, false, "bounse"}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so a miss logged by one does not count for the next.
        LogCapture log;
        EXPECT_NEAR(HalfwayWith(c.config), c.halfway, 0.02f);
        EXPECT_EQ(log.Contains("No curve with such id = bounse"), c.logsMiss);
    }
    // Callbacks are attached; an inactive tween is left alone.
    int started = 0, completed = 0;
    Tween t = TweenService::Get().Value(0.f, 1.f, 0.1f, [](float) {});
    tweens->SetEaseAndAction(
        t, {}, [&] { ++completed; }, [&] { ++started; });
    // A default-constructed tween is not running; if its callback were called anyway, completed
    // would end at 2.
    tweens->SetEaseAndAction(Tween(), {}, [&] { ++completed; });
    StepFor(0.3f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(Helpers, TranslateFillsValuesAndLineBreaksOnlyWhenLocalised) {
    // The message holds a backslash followed by n, not a real line break; Translate turns the pair
    // into one. The N0 format does not round: 2.5 still prints as 2.5.
    sdk.SetLocalizedMessage("txt_world", "WORLD {0}\\nLEVEL {1} ({2:N0})");
    EXPECT_EQ(Translate("World", "txt_world", 3, std::string("five"), 2.5f), "WORLD 3\nLEVEL five (2.5)");
    // Placeholders without an argument stay in the text as written.
    EXPECT_EQ(Translate("World", "txt_world", 3), "WORLD 3\nLEVEL {1} ({2:N0})");
    EXPECT_EQ(Translate("Plus {0} armor\\n", "plus_armor", 5), "Plus {0} armor\\n");  // no message: as given

    GameObject* go = scene->CreateObject("Title", canvasGo);
    // Kept inactive until the label, key and message are all in place, because the text is
    // replaced when the object is enabled.
    go->SetActive(false);
    go->AddComponent<RectTransform>();
    auto* label = go->AddComponent<Label>();
    label->Text = "Settings";
    go->AddComponent<LocalizeOnEnable>()->key = "txt_settings";
    sdk.SetLocalizedMessage("txt_settings", "AJUSTES\\n!");
    go->SetActive(true);
    EXPECT_EQ(label->Text, "AJUSTES\n!");
}

TEST_F(Helpers, BounceOnceSpringsAndSettlesAtOne) {
    RectTransform* rt = Element(canvasGo, "Badge");
    rt->SetLocalScale(glm::vec3(0.5f));
    int done = 0;
    BounceOnce(rt, 0.2f, [&] { ++done; });
    // The scale jumps from 0.5 to 1 within the call, before the 0.2 s delay has begun to run down.
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 1.f);
    StepFor(0.1f);
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 1.f);  // still waiting out the delay
    float peak = 1.f;
    for (int i = 0; i < 20; ++i) {
        Step();
        // The overshoot is brief, so the largest scale is collected frame by frame.
        peak = std::max(peak, rt->LocalScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LE(peak, 1.16f);
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(rt->LocalScale().x, 1.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TweenService::Get().CountTweensOf(rt->GetGameObject()), 0);
    // A second bounce cancels the first one's pending tween.
    BounceOnce(rt->GetGameObject(), 0.5f);
    // The first bounce is still waiting out its 0.5 s delay here; without the cancel the count
    // would be 2.
    BounceOnce(rt->GetGameObject(), 0.f);
    EXPECT_EQ(TweenService::Get().CountTweensOf(rt->GetGameObject()), 1);
}

TEST_F(Helpers, FadingRecordHidesAndShowsItsElements) {
    UIElementsFading fading;
    fading.timer = 0.2f;
    Image* image = Element(canvasGo, "Icon")->GetGameObject()->AddComponent<Image>();
    Label* text = Element(canvasGo, "Text")->GetGameObject()->AddComponent<Label>();
    image->Color = {1.f, 0.5f, 0.f, 1.f};
    fading.images = {image};
    fading.texts = {text};
    fading.FadeIn(true);
    EXPECT_TRUE(fading.isFaded);
    EXPECT_FLOAT_EQ(image->Color.a, 0.f);
    EXPECT_FLOAT_EQ(image->Color.g, 0.5f);
    EXPECT_FLOAT_EQ(text->Color.a, 0.f);
    fading.FadeOut(false, true);
    // The flag flips at the call, while the alpha only starts to rise with the following steps.
    EXPECT_FALSE(fading.isFaded);
    EXPECT_FLOAT_EQ(image->Color.a, 0.f);
    // Half of the 0.2 s timer, so the second call meets a fade still under way; the 0.3 s after it
    // outlasts the restarted one.
    StepFor(0.1f);
    fading.FadeOut(false, true);  // restarts rather than stacking
    StepFor(0.3f);
    // With these arguments the image settles at half alpha while the text becomes fully opaque.
    EXPECT_FLOAT_EQ(image->Color.a, 0.5f);
    EXPECT_FLOAT_EQ(text->Color.a, 1.f);
    EXPECT_EQ(TweenService::Get().CountTweensOf(image->GetGameObject()), 0);
}

}  // namespace
}  // namespace lf

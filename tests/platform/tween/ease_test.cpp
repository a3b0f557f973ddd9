/*
 * Checks the easing functions that map progress from 0 to 1 onto an eased value, and the lookup
 * between eases and their names. Tests that loop over the enum cover general rules, such as exact
 * ends and no jumps, while a table pins single values of the formulas. Punch is the exception
 * throughout: it swings around the start and ends at 0 instead of 1. PunchWave is the underlying
 * kind of swing with its count and elasticity as parameters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

namespace lf {
namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    // The cast needs the enum values to run from 0 to EaseCount - 1 without gaps, so an ease added
    // within that range is tested without further changes.
    for (int i = 0; i < EaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EvaluateEase(e, 0.f), 0.f);
        EXPECT_EQ(EvaluateEase(e, 1.f), e == Ease::Punch ? 0.f : 1.f);
        // The formulas meet the exact ends without a jump (circ is steep there: sqrt(2e-4)).
        EXPECT_NEAR(EvaluateEase(e, 1e-4f), 0.f, 0.015f);
        EXPECT_NEAR(EvaluateEase(e, 1.f - 1e-4f), e == Ease::Punch ? 0.f : 1.f, 0.015f);
    }
}

TEST(Ease, EveryEaseIsContinuous) {
    // Catches a wrong branch in the piecewise in-out and bounce formulas.
    for (int i = 0; i < EaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        float prev = EvaluateEase(e, 0.f);
        for (int k = 1; k <= 1000; ++k) {
            const float v = EvaluateEase(e, static_cast<float>(k) / 1000.f);
            // The limit must let the steepest genuine step through: the circ curve moves by about
            // sqrt(2 * 0.001) = 0.045 in its first or last step.
            ASSERT_LT(std::fabs(v - prev), 0.05f) << "at t = " << k / 1000.f;
            prev = v;
        }
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Many rows can be checked against each other. At 0.5 an Out value is 1 minus the In value, as
    // with 0.75 and 0.25 for quad. An InOut value at 0.25 is half the In value at 0.5, as with
    // 0.0625 and 0.125 for cubic. InOutBack breaks this second pattern, -0.0997 against half of
    // -0.0877, because it uses a larger overshoot than InBack.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.06698730f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        // Punch: first swing peaks at exactly 1, the second swings back past the start.
        {Ease::Punch, 0.1f, 1.f},
        {Ease::Punch, 0.3f, -0.64f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-5f);
    }
}

TEST(Ease, BackOvershootsAndPunchSettles) {
    float outBackMax = 0.f, inBackMin = 0.f;
    // The extremes are searched in steps of 0.01, so the true peak can fall between two samples.
    // The tolerance of 0.002 leaves room for that.
    for (int k = 0; k <= 100; ++k) {
        const float t = k / 100.f;
        outBackMax = std::max(outBackMax, EvaluateEase(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EvaluateEase(Ease::InBack, t));
    }
    // The 1.70158 overshoot gives a 10% swing past the ends.
    EXPECT_NEAR(outBackMax, 1.1f, 0.002f);
    EXPECT_NEAR(inBackMin, -0.1f, 0.002f);
    // The punch dies down: its last swing is far smaller than the first.
    EXPECT_LT(std::fabs(EvaluateEase(Ease::Punch, 0.9f)), 0.05f);
}

// With 10 swings each lasts 0.1, so 0.05 and 0.15 are the middles of the first two. The second is
// scaled by (1 - 1/10)² = 0.81 and, because it swings back, by the elasticity as well: 0.5 gives
// -0.405 and 0 removes it, while the first swing still reaches 1.
TEST(PunchWave, ElasticityScalesOnlyTheBackSwings) {
    EXPECT_NEAR(PunchWave(0.05f, 10, 0.f), 1.f, 1e-6f);
    EXPECT_EQ(PunchWave(0.15f, 10, 0.f), 0.f);
    EXPECT_NEAR(PunchWave(0.15f, 10, 0.5f), -0.5f * 0.81f, 1e-6f);
    EXPECT_EQ(PunchWave(0.f, 10, 1.f), 0.f);
    EXPECT_EQ(PunchWave(1.f, 10, 1.f), 0.f);
}

TEST(EaseNames, RoundTripAndConfigSpellings) {
    for (int i = 0; i < EaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        // Each name must lead back to its own ease, which also catches two eases sharing one name.
        auto parsed = EaseFromName(EaseName(e));
        ASSERT_TRUE(parsed.has_value()) << EaseName(e);
        EXPECT_EQ(*parsed, e);
    }
    // Config files may write the name with an "ease" prefix and in any letter case. The prefix
    // alone is no name, and a trailing extra letter is refused, so the whole rest has to match.
    EXPECT_EQ(EaseFromName("easeOutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("easeInCubic"), Ease::InCubic);
    EXPECT_EQ(EaseFromName("inoutsine"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("punch"), Ease::Punch);
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_FALSE(EaseFromName("ease").has_value());
    EXPECT_FALSE(EaseFromName("OutBackk").has_value());
    // The name given out has no prefix.
    EXPECT_EQ(EaseName(Ease::InOutElastic), "InOutElastic");
}

}  // namespace
}  // namespace lf

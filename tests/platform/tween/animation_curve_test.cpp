/*
 * Checks AnimationCurve, which interpolates between keys made of time, value, in tangent and out
 * tangent. A span uses the out tangent of its left key and the in tangent of its right key in a
 * cubic Hermite formula. Outside the keys the curve holds its end values. Keys stay sorted by
 * time, with no two at the same time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/tween/AnimationCurve.h"

namespace lf {
namespace {

TEST(AnimationCurve, HermiteSpanUsesBothTangents) {
    // From (0,0) with slope 2 to (1,1) with slope 0: h10 = 0.125 and h01 = 0.5 at the middle.
    AnimationCurve c{{0.f, 0.f, 0.f, 2.f}, {1.f, 1.f, 0.f, 0.f}};
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f + 0.125f * 2.f, 1e-6f);
    // Slopes at the keys match the tangents.
    const float h = 1e-3f;
    // Measures the slope over a small step at each end of the span: 2 leaving the left key, 0
    // arriving at the right one.
    EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0.f)) / h, 2.f, 0.01f);
    EXPECT_NEAR((c.Evaluate(1.f) - c.Evaluate(1.f - h)) / h, 0.f, 0.01f);
    // The in tangent of the right key counts, not its out tangent.
    AnimationCurve d{{0.f, 0.f, 0.f, 0.f}, {2.f, 1.f, -1.f, 5.f}};
    // s = 0.5, dt = 2: h01 * 1 + h11 * dt * in = 0.5 + (-0.125) * 2 * (-1).
    EXPECT_NEAR(d.Evaluate(1.f), 0.75f, 1e-6f);
}

TEST(AnimationCurve, ClampsOutsideTheKeysAndHitsKeysExactly) {
    // The middle key arrives with slope 1 and leaves with slope -2, yet the value meets 4 from
    // both sides. Outside the keys the tangents play no part: at -5 the result is 1, not a line
    // continued with slope 3.
    AnimationCurve c{{0.f, 1.f, 0.f, 3.f}, {0.5f, 4.f, 1.f, -2.f}, {2.f, -1.f, 0.f, 0.f}};
    EXPECT_EQ(c.Evaluate(-5.f), 1.f);
    EXPECT_EQ(c.Evaluate(9.f), -1.f);
    EXPECT_NEAR(c.Evaluate(0.5f), 4.f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.5f - 1e-5f), 4.f, 1e-3f);
    EXPECT_NEAR(c.Evaluate(0.5f + 1e-5f), 4.f, 1e-3f);
    // A curve without keys gives 0, and one with a single key gives that key's value at any time.
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.f);
    AnimationCurve single{{1.f, 7.f, 0.f, 0.f}};
    EXPECT_EQ(single.Evaluate(0.f), 7.f);
    EXPECT_EQ(single.Evaluate(3.f), 7.f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // Putting an infinite tangent into the Hermite formula would give infinity or NaN, so the span
    // holds 2 and jumps to 5 at the right key.
    AnimationCurve c{{0.f, 2.f, 0.f, inf}, {1.f, 5.f, 0.f, 0.f}};
    EXPECT_EQ(c.Evaluate(0.99f), 2.f);
    EXPECT_EQ(c.Evaluate(1.f), 5.f);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesDuplicates) {
    AnimationCurve c;
    // AddKey returns the index where the key landed: 0 goes in front of 1, then 0.5 between them
    // at index 1. A second key at 0.5 returns -1 and leaves the value 5 in place.
    EXPECT_EQ(c.AddKey(1.f, 10.f), 0);
    EXPECT_EQ(c.AddKey(0.f, 0.f), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5.f), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99.f), -1);
    ASSERT_EQ(c.KeyCount(), 3u);
    EXPECT_EQ(c.Key(0).time, 0.f);
    EXPECT_EQ(c.Key(1).value, 5.f);
    EXPECT_EQ(c.Key(2).time, 1.f);
    c.RemoveKey(1);
    c.RemoveKey(7);  // out of range: ignored
    EXPECT_EQ(c.KeyCount(), 2u);
}

TEST(AnimationCurve, Factories) {
    auto lin = AnimationCurve::Linear(1.f, 10.f, 3.f, 20.f);
    // The slope is (20 - 10) / (3 - 1) = 5, so 0.5 after the start gives 10 + 2.5 = 12.5.
    EXPECT_NEAR(lin.Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(lin.Evaluate(2.5f), 17.5f, 1e-5f);

    auto ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
    EXPECT_LT(ease.Evaluate(0.05f), 0.05f);              // slow in

    auto flat = AnimationCurve::Constant(0.f, 1.f, 3.f);
    EXPECT_EQ(flat.Evaluate(0.f), 3.f);
    EXPECT_EQ(flat.Evaluate(0.37f), 3.f);
}

}  // namespace
}  // namespace lf

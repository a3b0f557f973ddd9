/*
 * Checks the tween clock: on which frame a tween starts, updates, loops and ends, and which value
 * it has written by then. Tests step time by frames or by quarters of a second, which floats hold
 * exactly, so the expected values can be worked out by hand. Start delays, pausing, time scale,
 * delayed calls and easing by a curve are all seen through the values and callback counts they
 * leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Time.h"

namespace lf {
namespace {

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, EndsOnTheFrameTimeReachesTheDurationWithTheExactEndValue) {
    // 25 steps of 0.02f sum to just under 0.5: the tween must still end on the 25th.
    struct Case {
        float dt;
        int frames;
    };
    // Each pair multiplies to the same 0.5 s, for example 15 frames of 1/30 s, so only the
    // rounding of the summed time differs.
    for (const Case c : {Case{1.f / 60.f, 30}, Case{0.02f, 25}, Case{1.f / 30.f, 15}, Case{0.1f, 5}}) {
        SCOPED_TRACE("dt " + std::to_string(c.dt));
        float value = -1.f;
        std::vector<std::string> calls;
        Tween t = tweens->Value(0.1f, 0.3f, 0.5f, [&](float v) { value = v; })
                      .SetEase(Ease::OutCubic)
                      .OnStart([&] { calls.push_back("start"); })
                      .OnUpdate([&] { calls.push_back("update"); })
                      .OnComplete([&] { calls.push_back("complete"); });
        // Stops one frame short of the end, so the next Step alone has to finish the tween.
        Frames(c.frames - 1, c.dt);
        EXPECT_TRUE(t.IsActive());
        EXPECT_NE(value, 0.3f);
        EXPECT_EQ(calls.front(), "start");
        EXPECT_EQ(calls.back(), "update");
        Step(c.dt);
        // Compared exactly: the last write must be the given end value, not an interpolation that
        // may be a rounding error away.
        EXPECT_EQ(value, 0.3f);
        EXPECT_FALSE(t.IsActive());
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], "update");
        EXPECT_EQ(calls.back(), "complete");
        // One start, one update per frame and one complete. With a dt of 0.1 that is 1 + 5 + 1 =
        // 7, and the further frames below must not add to it.
        EXPECT_EQ(static_cast<int>(calls.size()), 1 + c.frames + 1);
        Frames(5, c.dt);
        EXPECT_EQ(static_cast<int>(calls.size()), 1 + c.frames + 1);
    }
}

TEST_F(TweenTiming, Loops) {
    // Value 0 -> 10 over 1 s, linear, stepped by exact quarters.
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        int checkFrame;  // in quarters of a second
        float atCheck;
        int completeFrame;
        float final;
    };
    // At 5 quarters (1.25 s) the second loop is a quarter done: restart gives 2.5, while yoyo runs
    // back from 10 to 7.5. Incremental at 1.5 s gives 10 + 5 = 15. An even number of yoyo loops
    // ends on the start value, an odd number on the end value.
    const Case cases[] = {
        {"restart x3", LoopType::Restart, 3, 5, 2.5f, 12, 10.f},
        {"yoyo x2", LoopType::Yoyo, 2, 5, 7.5f, 8, 0.f},
        {"yoyo x3", LoopType::Yoyo, 3, 9, 2.5f, 12, 10.f},
        {"incremental x2", LoopType::Incremental, 2, 6, 15.f, 8, 20.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1.f;
        int completes = 0;
        Tween t = tweens->Value(0.f, 10.f, 1.f, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completes; });
        // Passing true counts the loops in, so a 1 s tween with three loops lasts 3 s.
        EXPECT_EQ(t.Duration(true), static_cast<float>(c.loops));
        Quarters(c.checkFrame);
        EXPECT_NEAR(value, c.atCheck, 1e-5f);
        // Goes to one quarter before the end. For the first case that is 12 - 5 - 1 = 6 more
        // steps, which leaves the last loop unfinished.
        Quarters(c.completeFrame - c.checkFrame - 1);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completes, 0);
        EXPECT_EQ(t.CompletedLoops(), c.loops - 1);
        Quarters(1);
        EXPECT_EQ(value, c.final);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTiming, InfiniteLoopsNeverComplete) {
    float value = 0.f;
    int completes = 0;
    Tween t = tweens->Value(0.f, 1.f, 1.f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { ++completes; });
    // -1 stands for a total that has no end.
    EXPECT_EQ(t.Duration(true), -1.f);
    Quarters(45);  // 11.25 s: the twelfth loop, played backwards
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(t.CompletedLoops(), 11);
    // Eleven loops are done and the twelfth, running from 1 to 0, is 0.25 in, hence 0.75.
    // Elapsed(false) gives the time inside that loop, Elapsed() the total.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-5f);
    EXPECT_NEAR(t.Elapsed(), 11.25f, 1e-4f);
    t.Complete();  // ends the loop it is in: backwards, so on the start value
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, DelayWaitsThenReadsTheStartValue) {
    float x = 0.f;
    int starts = 0;
    Tween t = tweens->To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .OnStart([&] { ++starts; });
    Quarters(1);
    EXPECT_EQ(starts, 0);
    // A tween waiting out its delay already counts as playing, though OnStart has not fired.
    EXPECT_TRUE(t.IsPlaying());
    x = 5.f;  // someone else moves it while the tween waits
    Quarters(1);
    EXPECT_EQ(starts, 1);
    // The delay ends exactly on this step with no time left over, so the tween starts but x keeps
    // the value it was given.
    EXPECT_EQ(x, 5.f);
    Quarters(2);
    // Half-way from 5 to 10. Had the getter been read when the tween was made, at 0, this would be
    // 5.
    EXPECT_NEAR(x, 7.5f, 1e-5f);
    // The leftover of the frame that ends the delay plays too.
    float y = 0.f;
    tweens->Value(0.f, 1.f, 1.f, [&](float v) { y = v; }).SetEase(Ease::Linear).SetDelay(0.1f);
    Quarters(1);
    // 0.25 s less the 0.1 s delay leaves 0.15 s of play in the same step.
    EXPECT_NEAR(y, 0.15f, 1e-5f);
}

TEST_F(TweenTiming, UnscaledIgnoresTimeScale) {
    Time::SetTimeScale(0.5f);
    float scaled = 0.f, unscaled = 0.f;
    Tween s = tweens->Value(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween u =
        tweens->Value(0.f, 1.f, 1.f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Frames(60);
    EXPECT_EQ(unscaled, 1.f);
    EXPECT_FALSE(u.IsActive());
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    // At half speed 1 s of tween time takes 120 frames; this makes 119, and the following Step
    // ends it.
    Frames(59);
    EXPECT_TRUE(s.IsActive());
    Step();
    EXPECT_EQ(scaled, 1.f);
    EXPECT_FALSE(s.IsActive());

    // Time scale 0 freezes scaled tweens and delayed calls only.
    Time::SetTimeScale(0.f);
    int scaledCalls = 0, unscaledCalls = 0;
    tweens->DelayedCall(0.5f, [&] { ++scaledCalls; });
    // The last argument puts the call on unscaled time, so it fires even while the time scale is
    // 0.
    tweens->DelayedCall(
        0.5f, [&] { ++unscaledCalls; }, true);
    Frames(60);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
}

TEST_F(TweenTiming, DelayedCallFiresOnce) {
    int calls = 0;
    Tween d = tweens->DelayedCall(0.5f, [&] { ++calls; });
    Frames(29);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.IsActive());
    Frames(60);
    EXPECT_EQ(calls, 1);
    // Zero seconds: the next step.
    tweens->DelayedCall(0.f, [&] { ++calls; });
    // A zero delay does not call back from inside DelayedCall.
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTiming, PauseStopsTheClock) {
    float v = 0.f;
    Tween t = tweens->Value(0.f, 1.f, 1.f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Quarters(2);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // These 2 s would have ended the tween if its clock were running. After Play it goes on from
    // 0.5 s, so two more quarters finish it.
    Quarters(8);
    EXPECT_NEAR(v, 0.5f, 1e-6f);
    t.Play();
    Quarters(2);
    EXPECT_EQ(v, 1.f);
}

TEST_F(TweenTiming, CurveAsEaseIsCopied) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    float v = 0.f;
    tweens->Value(0.f, 10.f, 1.f, [&](float x) { v = x; }).SetEase(&curve);
    curve = AnimationCurve::Constant(0.f, 1.f, 0.f);  // the tween keeps its own copy
    Quarters(1);
    // The smooth curve at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625, times the end value of 10.
    // The constant curve assigned above would give 0.
    EXPECT_NEAR(v, 1.5625f, 1e-5f);
    Quarters(3);
    EXPECT_EQ(v, 10.f);
    // A missing curve leaves the ease alone.
    float w = 0.f;
    tweens->Value(0.f, 1.f, 1.f, [&](float x) { w = x; }).SetEase(Ease::InQuad).SetEase(nullptr);
    Quarters(2);
    // InQuad at half time is 0.5 * 0.5 = 0.25; a null curve that reset the ease would show here.
    EXPECT_NEAR(w, 0.25f, 1e-6f);
}

}  // namespace
}  // namespace lf

/*
 * Feeds generated stereo blocks through MasterLimiter, which changes the samples in place, and
 * checks both the samples and the gain it reports afterwards. Covered are signals below and above
 * the ceiling, the recovery after a burst, and samples that are not finite. The gain carries over
 * between Process calls, so each case starts with a new limiter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/MasterLimiter.h"

namespace lf {
namespace {

constexpr int Rate = 48000;

// Interleaved stereo frames with a constant level per channel.
std::vector<float> Frames(size_t n, float left, float right) {
    std::vector<float> s(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // The sign flips every frame while the size stays the same: a left level of 0.5 gives 0.5,
        // -0.5, 0.5.
        s[2 * i] = (i % 2 ? -1.f : 1.f) * left;
        s[2 * i + 1] = (i % 2 ? -1.f : 1.f) * right;
    }
    return s;
}

float Peak(const std::vector<float>& s) {
    float p = 0.f;
    // A NaN sample would not show up here, because std::max keeps p when the comparison is false.
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

TEST(MasterLimiterTest, QuietSignalPassesUntouched) {
    MasterLimiter limiter(Rate);
    std::vector<float> s = Frames(4800, 0.5f, -0.3f);
    const std::vector<float> original = s;
    limiter.Process(s.data(), 4800, 2);
    EXPECT_EQ(s, original);
    EXPECT_EQ(limiter.Gain(), 1.f);
}

TEST(MasterLimiterTest, NoSampleEverGoesAboveTheCeiling) {
    struct Case {
        const char* name;
        float left, right;
    };
    const Case cases[] = {{"just over", 0.9f, 0.9f},
                          {"double", 1.8f, 1.8f},
                          {"one side", 3.f, 0.1f},
                          {"far over", 40.f, -40.f}};
    for (const Case& c : cases) {
        MasterLimiter limiter(Rate);
        std::vector<float> s = Frames(2400, c.left, c.right);
        limiter.Process(s.data(), 2400, 2);
        EXPECT_LE(Peak(s), limiter.Ceiling() * (1.f + 1e-6f)) << c.name;
        // Both sides take the same gain: the stereo picture stays.
        EXPECT_NEAR(std::fabs(s[2] / s[3]), std::fabs(c.left / c.right), 1e-3f) << c.name;
    }
}

TEST(MasterLimiterTest, GainRecoversOverTheReleaseAfterABurst) {
    MasterLimiter limiter(Rate, MasterLimiter::DefaultCeiling, 0.1f);
    std::vector<float> burst = Frames(480, 2.f, 2.f);  // 10 ms, twice full scale
    limiter.Process(burst.data(), 480, 2);
    // The burst peaks at 2, so holding it at the ceiling takes a gain of half the ceiling.
    EXPECT_NEAR(limiter.Gain(), limiter.Ceiling() / 2.f, 1e-4f);

    // 48000 / 20 is 2400 frames, or 50 ms of the 0.1 s release.
    std::vector<float> quiet = Frames(Rate / 20, 0.1f, 0.1f);  // half the release time
    limiter.Process(quiet.data(), Rate / 20, 2);
    const float halfway = limiter.Gain();
    EXPECT_GT(halfway, limiter.Ceiling() / 2.f);
    EXPECT_LT(halfway, 0.95f);  // still turned down: no pumping back at once
    // A full second, ten times the release, brings the gain back to nearly 1.
    quiet = Frames(Rate, 0.1f, 0.1f);
    limiter.Process(quiet.data(), Rate, 2);
    EXPECT_GT(limiter.Gain(), 0.999f);
}

TEST(MasterLimiterTest, ABrokenFrameIsSilencedAndDoesNotStick) {
    MasterLimiter limiter(Rate);
    std::vector<float> s = Frames(100, 0.5f, 0.5f);
    // Index 20 is the left sample of frame 10 and index 41 the right sample of frame 20. The whole
    // frame is silenced, so the good sample at 21 becomes 0 too, while index 60 in frame 30 keeps
    // its level.
    s[20] = std::numeric_limits<float>::quiet_NaN();
    s[41] = std::numeric_limits<float>::infinity();
    limiter.Process(s.data(), 100, 2);
    EXPECT_EQ(s[20], 0.f);
    EXPECT_EQ(s[21], 0.f);
    EXPECT_EQ(s[41], 0.f);
    EXPECT_FLOAT_EQ(std::fabs(s[60]), 0.5f);
    EXPECT_EQ(limiter.Gain(), 1.f);
}

}  // namespace
}  // namespace lf

/*
 * Tests the haptics back ends: the null one, which records what it is asked to play, and the
 * controller one when no controller is attached. It also compares the rumble settings of the three
 * impact patterns, which need no device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/haptics/ControllerHaptics.h"
#include "platform/haptics/NullHaptics.h"

namespace lf {
namespace {

TEST(HapticsTest, NullHapticsRecordsPatternsInOrder) {
    NullHaptics haptics;
    EXPECT_TRUE(haptics.Play(HapticPattern::LightImpact));
    haptics.Play(HapticPattern::HeavyImpact);
    haptics.Play(HapticPattern::LightImpact);
    const std::vector<HapticPattern> expected = {HapticPattern::LightImpact, HapticPattern::HeavyImpact,
                                                 HapticPattern::LightImpact};
    EXPECT_EQ(haptics.Played(), expected);
    EXPECT_EQ(haptics.Count(HapticPattern::LightImpact), 2);
    EXPECT_EQ(haptics.Count(HapticPattern::MediumImpact), 0);
    haptics.Clear();
    EXPECT_TRUE(haptics.Played().empty());
}

TEST(HapticsTest, ALongRunKeepsTheFirstPatternsAndCountsEveryOne) {
    NullHaptics haptics;
    // The run goes past the record limit by 10. Records stop at the limit while the counts go on.
    const int total = static_cast<int>(NullHaptics::MaxRecords) + 10;
    for (int i = 0; i < total; ++i) haptics.Play(i % 2 ? HapticPattern::HeavyImpact : HapticPattern::LightImpact);
    EXPECT_EQ(haptics.Played().size(), NullHaptics::MaxRecords);
    // Odd steps play the heavy pattern, so a heavy last record means the kept part ends on an odd
    // index; this needs an even limit, as do the equal halves below.
    EXPECT_EQ(haptics.Played().back(), HapticPattern::HeavyImpact);
    EXPECT_EQ(haptics.Count(HapticPattern::LightImpact), total / 2);
    EXPECT_EQ(haptics.Count(HapticPattern::HeavyImpact), total / 2);
    haptics.Clear();
    EXPECT_EQ(haptics.Count(HapticPattern::HeavyImpact), 0);
    EXPECT_TRUE(haptics.Played().empty());
}

TEST(HapticsTest, PatternsGrowStrongerAndLonger) {
    const Haptics::Rumble light = Haptics::RumbleOf(HapticPattern::LightImpact);
    const Haptics::Rumble medium = Haptics::RumbleOf(HapticPattern::MediumImpact);
    const Haptics::Rumble heavy = Haptics::RumbleOf(HapticPattern::HeavyImpact);
    EXPECT_LT(light.highMotor, medium.highMotor);
    EXPECT_LT(medium.highMotor, heavy.highMotor);
    EXPECT_LT(light.milliseconds, medium.milliseconds);
    EXPECT_LT(medium.milliseconds, heavy.milliseconds);
    // With the strict order above, this makes all three durations positive.
    EXPECT_GT(light.milliseconds, 0u);
}

TEST(HapticsTest, ControllerHapticsWithoutControllerIsANoOp) {
    ControllerHaptics haptics;
    // The skip leaves the test at once, so a machine with a controller neither fails the checks
    // nor rumbles.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a controller is attached to this machine";
    EXPECT_FALSE(haptics.HasController());
    for (HapticPattern p :
         {HapticPattern::LightImpact, HapticPattern::MediumImpact, HapticPattern::HeavyImpact}) {
        EXPECT_FALSE(haptics.Play(p));
    }
}

}  // namespace
}  // namespace lf

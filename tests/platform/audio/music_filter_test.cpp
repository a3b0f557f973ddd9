/*
 * Checks MusicFilter without an audio device by feeding it sine tones and measuring what comes
 * out. A test sets pitch or cutoff, hands over a tone as the source and pulls output with Render;
 * the result is judged by its level against the input or by counting zero crossings. SetSource is
 * given just a pointer and a length, and the tone vectors stay alive for as long as their filter
 * renders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/MusicFilter.h"

namespace lf {
namespace {

// The amplitude of 0.5 gives a tone an RMS of about 0.354 and leaves room below 1 for overshoot.
// The length is rate * seconds rounded down: 48000 at 0.1 s makes 4800 samples.
std::vector<float> Sine(float hz, int rate, float seconds) {
    std::vector<float> s(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    }
    return s;
}

// from must be below s.size(), as their difference is the divisor.
float Rms(const std::vector<float>& s, size_t from) {
    double sum = 0.0;
    for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(s.size() - from)));
}

// Upward zero crossings per second.
float MeasuredHz(const std::vector<float>& s, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0.f && s[i] >= 0.f) ++crossings;
    }
    return crossings * float(rate) / float(s.size());
}

std::vector<float> RenderBlocks(MusicFilter& filter, size_t frames) {
    std::vector<float> out(frames);
    // Odd block sizes, as the device hands them out.
    for (size_t at = 0; at < frames;) {
        // 24000 frames go out as 72 blocks of 333 and a last one of 24, so the filter has to carry
        // its position and state from one call to the next.
        const size_t n = std::min<size_t>(333, frames - at);
        filter.Render(out.data() + at, n);
        at += n;
    }
    return out;
}

struct LowPassCase {
    float toneHz;
    float cutoffHz;
    float minGain, maxGain;
};

TEST(MusicFilterTest, LowPassAttenuatesAboveCutoffAndPassesBelow) {
    const int rate = 48000;
    const LowPassCase cases[] = {
        {1000.f, 700.f, 0.30f, 0.60f},    // second order: about -7 dB an octave and a half up
        {1000.f, 22000.f, 0.99f, 1.01f},  // open: untouched
        {1000.f, 12000.f, 0.95f, 1.05f},  // far below the cutoff
        {200.f, 700.f, 0.90f, 1.05f},     // menu muffling keeps the bass
        {8000.f, 700.f, 0.0f, 0.02f},
    };
    for (const LowPassCase& c : cases) {
        const std::vector<float> tone = Sine(c.toneHz, rate, 1.f);
        MusicFilter filter(rate);
        filter.SetCutoff(c.cutoffHz);
        filter.SetSource(tone.data(), tone.size(), rate, true);
        const std::vector<float> out = RenderBlocks(filter, rate / 2);
        // The first 4800 of the 24000 output samples, 100 ms, are left out so that a start-up
        // transient does not count towards the gain.
        const float gain = Rms(out, rate / 10) / Rms(tone, 0);
        EXPECT_GE(gain, c.minGain) << c.toneHz << " Hz at cutoff " << c.cutoffHz;
        EXPECT_LE(gain, c.maxGain) << c.toneHz << " Hz at cutoff " << c.cutoffHz;
    }
}

TEST(MusicFilterTest, SweepingTheCutoffStaysFinite) {
    const int rate = 44100;
    const std::vector<float> tone = Sine(440.f, rate, 1.f);
    MusicFilter filter(rate);
    filter.SetSource(tone.data(), tone.size(), rate, true);
    std::vector<float> block(512);
    for (int step = 0; step <= 100; ++step) {
        // Steps 0 to 49 take t from 0 to 1 and the cutoff from 22000 down to 700; steps 50 to 99
        // bring it back up. Step 100 has t = 0 again and so jumps from 22000 straight to 700, a
        // sudden change after the gradual ones.
        const float t = float(step % 50) / 49.f;
        filter.SetCutoff(step < 50 ? 22000.f + (700.f - 22000.f) * t : 700.f + (22000.f - 700.f) * t);
        filter.Render(block.data(), block.size());
        for (float s : block) {
            ASSERT_TRUE(std::isfinite(s));
            ASSERT_LE(std::fabs(s), 1.f);
        }
    }
}

struct RateCase {
    int sourceRate, outputRate;
    float pitch;
    float expectedHz;
};

TEST(MusicFilterTest, PitchAndRateConversionScaleTheFrequency) {
    const RateCase cases[] = {
        {48000, 48000, 1.f, 1000.f}, {48000, 48000, 0.5f, 500.f},  // slow motion: an octave down
        {48000, 48000, 2.f, 2000.f}, {22050, 48000, 1.f, 1000.f},  // device rate differs from the clip's
        {32000, 44100, 0.5f, 500.f},
    };
    for (const RateCase& c : cases) {
        const std::vector<float> tone = Sine(1000.f, c.sourceRate, 2.f);
        MusicFilter filter(c.outputRate);
        // Pitch goes in before the source, so the expected frequency also needs SetSource to leave
        // the pitch alone.
        filter.SetPitch(c.pitch);
        filter.SetSource(tone.data(), tone.size(), c.sourceRate, true);
        // One second of output reads pitch seconds of the track: at pitch 2 the whole 2 s tone, at
        // 0.5 a quarter of it.
        const std::vector<float> out = RenderBlocks(filter, c.outputRate);
        EXPECT_NEAR(MeasuredHz(out, c.outputRate), c.expectedHz, c.expectedHz * 0.01f)
            << c.sourceRate << " -> " << c.outputRate << " at pitch " << c.pitch;
    }
}

TEST(MusicFilterTest, OneShotTrackEndsAndLoopingTrackWraps) {
    const int rate = 48000;
    const std::vector<float> tone = Sine(1000.f, rate, 0.1f);  // 4800 samples
    std::vector<float> out(6000);

    MusicFilter once(rate);
    once.SetSource(tone.data(), tone.size(), rate, false);
    // The return value counts the frames that came from the track, 4800 of the 6000 asked for.
    EXPECT_EQ(once.Render(out.data(), out.size()), tone.size());
    EXPECT_FALSE(once.HasSource());
    EXPECT_EQ(out.back(), 0.f);

    // 1000 Hz for 0.1 s is 100 whole periods, so the last sample leads into the first without a
    // jump.
    MusicFilter looped(rate);
    looped.SetSource(tone.data(), tone.size(), rate, true);
    EXPECT_EQ(looped.Render(out.data(), out.size()), out.size());
    EXPECT_TRUE(looped.HasSource());
    EXPECT_NEAR(looped.Position(), 6000.0 - 4800.0, 1e-6);
    // Across the seam the tone keeps going.
    EXPECT_GT(Rms(out, 4800), 0.3f);
}

TEST(MusicFilterTest, WithoutSourceRendersSilenceAndBadValuesAreIgnored) {
    MusicFilter filter(48000);
    filter.SetPitch(std::nanf(""));
    filter.SetCutoff(std::nanf(""));
    EXPECT_EQ(filter.Pitch(), 1.f);
    EXPECT_EQ(filter.Cutoff(), MusicFilter::OpenCutoffHz);
    // Zero is clamped to the lowest pitch, whereas NaN left the old value in place.
    filter.SetPitch(0.f);
    EXPECT_EQ(filter.Pitch(), MusicFilter::MinPitch);
    filter.SetSource(nullptr, 10, 48000, true);
    EXPECT_FALSE(filter.HasSource());
    // Filled with ones, so the zeros found below must have been written by Render, even though it
    // reports 0 frames.
    std::vector<float> out(256, 1.f);
    EXPECT_EQ(filter.Render(out.data(), out.size()), 0u);
    for (float s : out) EXPECT_EQ(s, 0.f);
}

}  // namespace
}  // namespace lf

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

#include "ScopedEnv.h"
#include "ToneClips.h"
#include "platform/audio/MixerAudio.h"

namespace lf {
namespace {

// SDL's disk driver writes the final mix to a file: what the player would hear, sample for sample.
class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("lf_mix_" + std::to_string(getpid()) + ".raw");
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        driver.emplace("SDL_AUDIODRIVER", "disk");
        diskFile.emplace("SDL_DISKAUDIOFILE", path.c_str());
    }
    void TearDown() override {
        std::filesystem::remove(path);
        driver.reset();
        diskFile.reset();
    }

    // Runs the mix for a while and returns channel 0, skipping the first 100 ms; channel 1 of the same
    // run is left in `right`.
    std::vector<float> Capture(const std::function<void(MixerAudio&)>& setup) {
        MixerAudio audio;
        EXPECT_TRUE(audio.Open());
        if (!audio.IsOpen()) return {};
        EXPECT_TRUE(audio.IsSilent());
        EXPECT_EQ(audio.DeviceFormat(), AUDIO_F32SYS);
        rate = audio.DeviceRate();
        const int channels = audio.DeviceChannels();
        setup(audio);
        EXPECT_TRUE(audio.WaitForClips(5.0));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        audio.Close();

        std::ifstream in(path, std::ios::binary);
        std::vector<float> all, second;
        float frame[8];
        while (
            in.read(reinterpret_cast<char*>(frame), static_cast<std::streamsize>(sizeof(float) * channels))) {
            all.push_back(frame[0]);
            second.push_back(channels > 1 ? frame[1] : frame[0]);
        }
        const size_t skip = static_cast<size_t>(rate / 10);
        if (all.size() <= skip) return {};
        right.assign(second.begin() + skip, second.end());
        return std::vector<float>(all.begin() + skip, all.end());
    }

    static float Rms(const std::vector<float>& s) {
        double sum = 0.0;
        for (float x : s) sum += double(x) * x;
        return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / double(s.size())));
    }
    // The mix runs before the test's setup is done, so the capture may start or end in silence.
    static std::vector<float> Sounding(const std::vector<float>& s) {
        auto loud = [](float x) { return std::fabs(x) > 1e-3f; };
        const auto first = std::find_if(s.begin(), s.end(), loud);
        const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
        return first < last ? std::vector<float>(first, last) : std::vector<float>();
    }
    // Cuts both channels of one capture to the samples from the first to the last where either sounds.
    static void TrimToSounding(std::vector<float>& a, std::vector<float>& b) {
        const size_t n = std::min(a.size(), b.size());
        auto loud = [&](size_t i) { return std::fabs(a[i]) > 1e-3f || std::fabs(b[i]) > 1e-3f; };
        size_t first = 0, last = n;
        while (first < n && !loud(first)) ++first;
        while (last > first && !loud(last - 1)) --last;
        a.assign(a.begin() + static_cast<long>(first), a.begin() + static_cast<long>(last));
        b.assign(b.begin() + static_cast<long>(first), b.begin() + static_cast<long>(last));
    }
    // From the first to the last upward zero crossing.
    float Hz(const std::vector<float>& s) const {
        long first = -1, last = -1;
        int crossings = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            if (s[i - 1] < 0.f && s[i] >= 0.f) {
                if (first < 0) first = static_cast<long>(i);
                last = static_cast<long>(i);
                ++crossings;
            }
        }
        return last > first ? (crossings - 1) * float(rate) / float(last - first) : 0.f;
    }

    std::filesystem::path path;
    std::optional<ScopedEnv> driver, diskFile;
    int rate = 0;
    std::vector<float> right;
};

TEST_F(MixerOutputTest, MusicFollowsPitchLowPassAndVolume) {
    auto music = [&](float pitch, float cutoff, float volume) {
        return Capture([&](MixerAudio& audio) {
            const int track = audio.AddClip(ToneTrack("KZtone", 2.f, 22050, 1000.f));
            audio.SetMusicPitch(pitch);
            audio.SetMusicLowPass(cutoff);
            audio.SetMusicVolume(volume);
            audio.PlayMusic(track, true);
        });
    };
    const std::vector<float> open = Sounding(music(1.f, 22000.f, 1.f));
    ASSERT_GT(open.size(), size_t(rate / 10));
    EXPECT_NEAR(Hz(open), 1000.f, 30.f);
    EXPECT_NEAR(Rms(open), 0.5f / std::sqrt(2.f), 0.03f);

    const std::vector<float> slow = Sounding(music(0.5f, 22000.f, 1.f));
    EXPECT_NEAR(Hz(slow), 500.f, 15.f);

    const std::vector<float> muffled = Sounding(music(1.f, 700.f, 1.f));
    EXPECT_LT(Rms(muffled), 0.6f * Rms(open));
    EXPECT_GT(Rms(muffled), 0.2f * Rms(open));

    // Music switched off keeps playing at volume 0.
    EXPECT_LT(Rms(music(1.f, 22000.f, 0.f)), 1e-4f);
}

// Plays an effect as soon as the loader has made it.
int PlayWhenMade(MixerAudio& audio, ClipSource source, int voice, float volume, float pan = 0.f) {
    const int clip = audio.AddClip(std::move(source));
    EXPECT_TRUE(audio.WaitForClips(5.0));
    return audio.Play(clip, voice, volume, pan);
}

TEST_F(MixerOutputTest, VoicesAreMixedAtTheirVolumeWithHeadroom) {
    auto voice = [&](float volume) {
        return Capture([&](MixerAudio& audio) {
            PlayWhenMade(audio, ToneEffect("KZtone", 2.f, 1000.f, 0.5f), 4, volume);
        });
    };
    const float full = Rms(Sounding(voice(1.f)));
    const float quiet = Rms(Sounding(voice(0.25f)));
    // A full-volume voice comes out at the voice gain: room for others on top.
    EXPECT_NEAR(full, MixerAudio::Settings{}.voiceGain * 0.5f / std::sqrt(2.f), 0.02f);
    EXPECT_NEAR(quiet / full, 0.25f, 0.03f);
}

TEST_F(MixerOutputTest, LoudVoicesTogetherAreLimitedNotClipped) {
    // A steady level adds up the same whichever sample each voice starts on.
    const ClipSource steady{"KZloud", 2.f, false, 0,
                            [](int rate) { return std::vector<float>(2 * rate, 0.95f); }};
    const std::vector<float> stack = Sounding(Capture([&](MixerAudio& audio) {
        const int clip = audio.AddClip(steady);
        ASSERT_TRUE(audio.WaitForClips(5.0));
        for (int v = 0; v < AudioBackend::VoiceCount; ++v) audio.Play(clip, v, 1.f);
    }));
    ASSERT_GT(stack.size(), size_t(rate / 10));
    float peak = 0.f, peakRight = 0.f;
    for (float x : stack) peak = std::max(peak, std::fabs(x));
    for (float x : right) peakRight = std::max(peakRight, std::fabs(x));
    // Ten voices would reach almost 5 at the voice gain; the limiter holds them at its ceiling.
    EXPECT_LE(peak, MasterLimiter::DefaultCeiling + 1e-4f);
    EXPECT_GT(peak, 0.8f * MasterLimiter::DefaultCeiling);
    EXPECT_GT(Rms(stack), 0.5f);
    EXPECT_LE(peakRight, MasterLimiter::DefaultCeiling + 1e-4f);
}

TEST_F(MixerOutputTest, VoicesArePannedWithFullLevelInTheMiddle) {
    struct Case {
        float pan;
        float left;  // expected share of the centred level on each side
        float right;
    };
    const Case cases[] = {{0.f, 1.f, 1.f}, {-1.f, 1.f, 0.f}, {1.f, 0.f, 1.f}, {0.5f, 0.541f, 1.f}};
    float centre = 0.f;
    for (const Case& c : cases) {
        std::vector<float> left = Capture([&](MixerAudio& audio) {
            PlayWhenMade(audio, ToneEffect("KZtone", 2.f, 1000.f), 4, 1.f, c.pan);
        });
        // How much of a loaded machine's capture is silence varies from run to run: measure both
        // sides over the stretch where either one sounds.
        TrimToSounding(left, right);
        const float l = Rms(left), r = Rms(right);
        if (c.pan == 0.f) centre = l;
        ASSERT_GT(centre, 0.1f);
        EXPECT_NEAR(l / centre, c.left, 0.03f) << c.pan;
        EXPECT_NEAR(r / centre, c.right, 0.03f) << c.pan;
    }
}

}  // namespace
}  // namespace lf

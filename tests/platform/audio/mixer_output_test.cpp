#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/MixerAudio.h"

namespace lf {
namespace {

// SDL's disk driver writes the final mix to a file: what the player would hear, sample for sample.
class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("lf_mix_" + std::to_string(getpid()) + ".raw");
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(path); }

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

    static std::vector<float> Sine(float hz, int sampleRate, float seconds) {
        std::vector<float> s(static_cast<size_t>(sampleRate * seconds));
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5f * std::sin(2.f * std::numbers::pi_v<float> * hz * i / sampleRate);
        return s;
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
    int rate = 0;
    std::vector<float> right;
};

TEST_F(MixerOutputTest, MusicFollowsPitchLowPassAndVolume) {
    const std::vector<float> tone = Sine(1000.f, 22050, 2.f);
    auto music = [&](float pitch, float cutoff, float volume) {
        return Capture([&](MixerAudio& audio) {
            const int track = audio.LoadClip("KZtone", tone, 22050);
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

TEST_F(MixerOutputTest, VoicesAreMixedAtTheirVolume) {
    const std::vector<float> tone = Sine(1000.f, 22050, 2.f);
    auto voice = [&](float volume) {
        return Capture(
            [&](MixerAudio& audio) { audio.Play(audio.LoadClip("KZtone", tone, 22050), 4, volume); });
    };
    const float full = Rms(Sounding(voice(1.f)));
    const float quiet = Rms(Sounding(voice(0.25f)));
    EXPECT_GT(full, 0.2f);
    EXPECT_NEAR(quiet / full, 0.25f, 0.03f);
}

TEST_F(MixerOutputTest, VoicesArePannedWithFullLevelInTheMiddle) {
    const std::vector<float> tone = Sine(1000.f, 22050, 2.f);
    struct Case {
        float pan;
        float left;  // expected share of the centred level on each side
        float right;
    };
    const Case cases[] = {{0.f, 1.f, 1.f}, {-1.f, 1.f, 0.f}, {1.f, 0.f, 1.f}, {0.5f, 0.541f, 1.f}};
    float centre = 0.f;
    for (const Case& c : cases) {
        const std::vector<float> left = Capture(
            [&](MixerAudio& audio) { audio.Play(audio.LoadClip("KZtone", tone, 22050), 4, 1.f, c.pan); });
        const float l = Rms(left), r = Rms(right);
        if (c.pan == 0.f) centre = l;
        ASSERT_GT(centre, 0.2f);
        EXPECT_NEAR(l / centre, c.left, 0.03f) << c.pan;
        EXPECT_NEAR(r / centre, c.right, 0.03f) << c.pan;
    }
}

}  // namespace
}  // namespace lf

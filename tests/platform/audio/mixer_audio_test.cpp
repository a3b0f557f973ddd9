#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/MixerAudio.h"
#include "platform/core/Log.h"

namespace lf {
namespace {

std::vector<float> Tone(float seconds, int rate = 22050) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.4f * std::sin(2.f * std::numbers::pi_v<float> * 440.f * i / rate);
    return s;
}

// The dummy driver pulls audio in real time; give it generous slack.
bool WaitFor(const std::function<bool()>& done, double seconds = 3.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST(MixerAudioTest, OpensPlaysAndClosesOnTheDummyDriver) {
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_GT(audio.DeviceRate(), 0);
    EXPECT_GT(audio.DeviceChannels(), 0);

    const int clip = audio.LoadClip("KZbeep", Tone(0.05f), 22050);
    ASSERT_EQ(clip, 0);
    EXPECT_EQ(audio.ClipName(clip), "KZbeep");
    EXPECT_EQ(audio.Play(clip, AudioBackend::AnyVoice, 0.8f), 0);
    EXPECT_TRUE(audio.IsVoicePlaying(0));
    EXPECT_TRUE(WaitFor([&] { return !audio.IsVoicePlaying(0); }));

    EXPECT_EQ(audio.Play(99, 0, 1.f), -1);
    EXPECT_EQ(audio.Play(clip, 10, 1.f), -1);
    audio.Close();
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(audio.Play(clip, 0, 1.f), -1);
}

TEST(MixerAudioTest, VoicesFillUpAndABusyVoiceIsCutOff) {
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    const int longClip = audio.LoadClip("KZlong", Tone(5.f), 22050);
    const int shortClip = audio.LoadClip("KZshort", Tone(0.05f), 22050);
    for (int v = 0; v < AudioBackend::VoiceCount; ++v) {
        EXPECT_EQ(audio.Play(longClip, AudioBackend::AnyVoice, 0.5f), v);
    }
    EXPECT_EQ(audio.Play(shortClip, AudioBackend::AnyVoice, 0.5f), -1);

    // The short clip replaces the 5 s one on voice 3, so the voice frees long before 5 s.
    EXPECT_EQ(audio.Play(shortClip, 3, 0.5f), 3);
    EXPECT_TRUE(WaitFor([&] { return !audio.IsVoicePlaying(3); }));
    EXPECT_TRUE(audio.IsVoicePlaying(4));

    audio.StopVoice(4);
    EXPECT_FALSE(audio.IsVoicePlaying(4));
    EXPECT_EQ(audio.Play(shortClip, AudioBackend::AnyVoice, 0.5f), 3);

    // A looped short clip outlives its length until stopped.
    EXPECT_EQ(audio.PlayLoop(shortClip, 3, 0.5f), 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(audio.IsVoicePlaying(3));
    audio.StopVoice(3);
    EXPECT_FALSE(audio.IsVoicePlaying(3));
}

TEST(MixerAudioTest, MusicRunsThroughTheHookAndAOneShotTrackEnds) {
    MixerAudio audio;
    // A clip loaded before opening gets its chunk at open.
    const int track = audio.LoadClip("KZtrack", Tone(0.2f), 22050);
    ASSERT_TRUE(audio.Open());
    audio.SetMusicVolume(0.5f);
    audio.SetMusicPitch(0.5f);
    audio.SetMusicLowPass(700.f);
    audio.PlayMusic(track, false);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip(), track);
    const uint64_t before = audio.MusicCallbackCount();
    EXPECT_TRUE(WaitFor([&] { return audio.MusicCallbackCount() > before + 2; }));
    // 0.2 s of track at half speed.
    EXPECT_TRUE(WaitFor([&] { return !audio.IsMusicPlaying(); }));

    audio.PlayMusic(track, true);
    audio.SetMusicPitch(1.5f);
    audio.SetMusicLowPass(22000.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST(MixerAudioTest, OnlyOneInstanceOpensAndReopeningWorks) {
    MixerAudio first;
    ASSERT_TRUE(first.Open());
    {
        LogCapture log;
        MixerAudio second;
        EXPECT_FALSE(second.Open());
        EXPECT_TRUE(log.Contains("already open"));
    }
    const int clip = first.LoadClip("KZbeep", Tone(0.05f), 22050);
    first.Close();
    ASSERT_TRUE(first.Open());
    EXPECT_EQ(first.Play(clip, 2, 1.f), 2);
}

TEST(MixerAudioTest, MissingDriverFallsBackToDummyWithOneLogLine) {
    // An earlier fallback in this process leaves the dummy driver forced; start from a clean slate.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    setenv("SDL_AUDIODRIVER", "lf_no_such_driver", 1);
    LogCapture log;
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("playing silently"), 1);
    const int clip = audio.LoadClip("KZbeep", Tone(0.05f), 22050);
    EXPECT_EQ(audio.Play(clip, AudioBackend::AnyVoice, 1.f), 0);
}

}  // namespace
}  // namespace lf

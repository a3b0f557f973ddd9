#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <numbers>
#include <thread>
#include <vector>

#include "ScopedEnv.h"
#include "ToneClips.h"
#include "platform/audio/MixerAudio.h"
#include "platform/core/Log.h"

namespace lf {
namespace {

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

    const int clip = audio.AddClip(ToneEffect("KZbeep", 0.05f));
    ASSERT_EQ(clip, 0);
    EXPECT_EQ(audio.ClipName(clip), "KZbeep");
    ASSERT_TRUE(audio.WaitForClips(5.0));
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
    const int longClip = audio.AddClip(ToneEffect("KZlong", 5.f));
    const int shortClip = audio.AddClip(ToneEffect("KZshort", 0.05f));
    ASSERT_TRUE(audio.WaitForClips(5.0));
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
    // A track added before opening is made when it is first played.
    const int track = audio.AddClip(ToneTrack("KZtrack", 0.2f, 22050));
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
    const int clip = first.AddClip(ToneEffect("KZbeep", 0.05f));
    first.Close();
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(first.WaitForClips(5.0));
    EXPECT_EQ(first.Play(clip, 2, 1.f), 2);
}

TEST(MixerAudioTest, MissingDriverFallsBackToDummyWithOneLogLine) {
    // An earlier fallback in this process leaves the dummy driver forced; start from a clean slate.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    const ScopedEnv driver("SDL_AUDIODRIVER", "lf_no_such_driver");
    LogCapture log;
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("playing silently"), 1);
    const int clip = audio.AddClip(ToneEffect("KZbeep", 0.05f));
    ASSERT_TRUE(audio.WaitForClips(5.0));
    EXPECT_EQ(audio.Play(clip, AudioBackend::AnyVoice, 1.f), 0);
}

// A render that waits for the test's go, and says at which rates it was asked for.
struct GatedRender {
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    std::vector<int> rates;
    void Release() {
        std::lock_guard lock(m);
        go = true;
        cv.notify_all();
    }
    std::vector<int> Rates() {
        std::lock_guard lock(m);
        return rates;
    }
    ClipSource Effect(const std::string& name, float seconds) {
        ClipSource source = ToneEffect(name, seconds);
        source.render = [this, seconds](int rate) {
            std::unique_lock lock(m);
            rates.push_back(rate);
            cv.wait_for(lock, std::chrono::seconds(10), [this] { return go; });  // never hangs a failed test
            return Sine(440.f, rate, seconds, 0.4f);
        };
        return source;
    }
};

TEST(MixerAudioTest, EffectsAreMadeOnceAtTheDeviceRateInItsFormatOnly) {
    GatedRender gate;  // outlives the back end, whose loader may be inside it
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    const int clip = audio.AddClip(gate.Effect("KZslow", 0.5f));
    // Not made yet: asking for it plays nothing and does not wait.
    EXPECT_EQ(audio.Play(clip, 0, 1.f), -1);
    EXPECT_FALSE(audio.IsClipReady(clip));
    EXPECT_EQ(audio.ClipBytes(), 0u);
    gate.Release();
    ASSERT_TRUE(audio.WaitForClips(5.0));
    EXPECT_TRUE(audio.IsClipReady(clip));
    EXPECT_EQ(gate.Rates(), std::vector<int>{audio.DeviceRate()});
    // One copy: the chunk in the device's channels and float samples, nothing kept besides.
    const size_t frames = Sine(440.f, audio.DeviceRate(), 0.5f).size();
    EXPECT_EQ(audio.ClipBytes(), frames * static_cast<size_t>(audio.DeviceChannels()) * sizeof(float));
    EXPECT_EQ(audio.Play(clip, 0, 1.f), 0);

    // A reopened device makes its effects again; a track made once is kept.
    const int track = audio.AddClip(ToneTrack("KZtrack", 0.3f, 16000));
    EXPECT_FALSE(audio.IsClipReady(track));  // tracks wait until they are played
    audio.PlayMusic(track, true);
    ASSERT_TRUE(audio.WaitForClips(5.0));
    EXPECT_TRUE(audio.IsClipReady(track));
    audio.Close();
    EXPECT_FALSE(audio.IsClipReady(clip));
    EXPECT_TRUE(audio.IsClipReady(track));
    ASSERT_TRUE(audio.Open());
    ASSERT_TRUE(audio.WaitForClips(5.0));
    EXPECT_EQ(gate.Rates().size(), 2u);
    EXPECT_TRUE(audio.IsClipReady(clip));
}

TEST(MixerAudioTest, BadSourcesAndClipsThatCannotBeMade) {
    LogCapture log;
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.AddClip({"KZnothing", 0.f, false, 0, [](int) { return std::vector<float>(10, 0.f); }}),
              -1);
    EXPECT_EQ(audio.AddClip({"KZnorender", 1.f, false, 0, {}}), -1);
    EXPECT_EQ(log.Count("no length or no samples"), 2);
    const int empty = audio.AddClip({"KZempty", 1.f, false, 0, [](int) { return std::vector<float>(); }});
    ASSERT_GE(empty, 0);
    ASSERT_TRUE(audio.WaitForClips(5.0));
    EXPECT_EQ(audio.Play(empty, 0, 1.f), -1);
    EXPECT_EQ(audio.Play(empty, 0, 1.f), -1);
    EXPECT_EQ(log.Count("KZempty\" could not be made"), 1);
    // A track is not a voice clip, nor an effect a track.
    const int track = audio.AddClip(ToneTrack("KZtrack", 0.3f, 16000));
    EXPECT_EQ(audio.Play(track, 0, 1.f), -1);
    audio.PlayMusic(empty, true);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

}  // namespace
}  // namespace lf

/*
 * Tests the silent audio backend, which makes no sound but keeps track of the voices and music
 * that would be playing. The tests move time on with Advance, so a clip ends once enough seconds
 * have been passed in, not by the clock. Plays are also recorded, up to a limit, for the tests to
 * read back. The fixture supplies a 0.1 s clip and a 1 s clip, and many time steps are chosen to
 * fall between those lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"

namespace lf {
namespace {

class NullAudioTest : public ::testing::Test {
protected:
    // Both clips are in place before each test body, so ClipCount starts at 2 there.
    void SetUp() override {
        shortClip = audio.AddClip(Source("KZshort", 0.1f));
        longClip = audio.AddClip(Source("KZlong", 1.f));
    }
    // A clip whose samples are never needed: the render counts the times it is asked.
    ClipSource Source(std::string name, float seconds) {
        return {std::move(name), seconds, false, 0, [this](int rate) {
                    ++renders;
                    return std::vector<float>(static_cast<size_t>(rate), 0.1f);
                }};
    }
    NullAudio audio;
    int renders = 0;
    int shortClip = -1;
    int longClip = -1;
};

TEST_F(NullAudioTest, AnyVoiceTakesTheLowestFreeVoiceUntilAllAreBusy) {
    for (int v = 0; v < AudioBackend::VoiceCount; ++v) {
        EXPECT_EQ(audio.Play(longClip, AudioBackend::AnyVoice, 1.f), v);
    }
    EXPECT_EQ(audio.Play(shortClip, AudioBackend::AnyVoice, 1.f), -1);
    EXPECT_EQ(audio.Plays().back().voice, -1);  // recorded even though nothing played

    // Voice 6 is now the one free voice; the long clips on the others still have their full 1 s to
    // run.
    audio.StopVoice(6);
    EXPECT_EQ(audio.Play(shortClip, AudioBackend::AnyVoice, 1.f), 6);
    audio.Advance(0.2);  // the short clip on 6 is over, the long ones are not
    EXPECT_FALSE(audio.IsVoicePlaying(6));
    EXPECT_TRUE(audio.IsVoicePlaying(5));
    EXPECT_EQ(audio.Play(shortClip, AudioBackend::AnyVoice, 1.f), 6);
    // That makes 1.2 s in all, past the end of the 1 s clips and of the second short one on voice
    // 6.
    audio.Advance(1.0);
    for (int v = 0; v < AudioBackend::VoiceCount; ++v) EXPECT_FALSE(audio.IsVoicePlaying(v)) << v;
}

TEST_F(NullAudioTest, BusyNumberedVoiceIsCutOffByTheNewClip) {
    EXPECT_EQ(audio.Play(longClip, 3, 1.f), 3);
    EXPECT_EQ(audio.Play(shortClip, 3, 0.5f), 3);
    audio.Advance(0.2);
    // The long clip would still be playing; the short one replaced it and is done.
    EXPECT_FALSE(audio.IsVoicePlaying(3));
}

TEST_F(NullAudioTest, LoopingVoiceStaysBusyUntilStoppedOrTaken) {
    EXPECT_EQ(audio.PlayLoop(shortClip, AudioBackend::AnyVoice, 1.f), 0);
    EXPECT_TRUE(audio.Plays().back().loop);
    // This is 600 times the length of the clip, so a voice that played it once would be long free.
    audio.Advance(60.0);
    EXPECT_TRUE(audio.IsVoicePlaying(0));
    audio.StopVoice(0);
    EXPECT_FALSE(audio.IsVoicePlaying(0));

    audio.PlayLoop(shortClip, 2, 1.f);
    audio.Play(shortClip, 2, 1.f);  // a one-shot on the same voice ends the loop
    audio.Advance(0.2);
    EXPECT_FALSE(audio.IsVoicePlaying(2));
}

TEST_F(NullAudioTest, RejectsBadClipsAndVoices) {
    // The capture is set up before the bad clips are added, so that it catches what they log.
    LogCapture log;
    EXPECT_EQ(audio.AddClip(Source("KZempty", 0.f)), -1);
    EXPECT_EQ(audio.AddClip({"KZnorender", 1.f, false, 0, {}}), -1);
    EXPECT_EQ(log.Count("KZempty"), 1);
    EXPECT_EQ(log.Count("KZnorender"), 1);
    // Rejected clips take no slot: the two from SetUp are still the only ones.
    EXPECT_EQ(audio.ClipCount(), 2);

    EXPECT_EQ(audio.Play(99, 0, 1.f), -1);
    EXPECT_EQ(audio.Play(shortClip, AudioBackend::VoiceCount, 1.f), -1);
    // -2 is neither a voice number nor AnyVoice.
    EXPECT_EQ(audio.Play(shortClip, -2, 1.f), -1);
    // Clip 99 was asked for on voice 0, and the failed call left that voice free.
    EXPECT_FALSE(audio.IsVoicePlaying(0));
    EXPECT_FALSE(audio.IsVoicePlaying(-1));
}

TEST_F(NullAudioTest, RecordsWhatWouldPlay) {
    // A record keeps the music pitch in force when its call was made, so the change between the
    // two plays must not alter the first one.
    audio.SetMusicPitch(0.5f);
    audio.Play(shortClip, 7, 1.7f, -3.f);
    audio.SetMusicPitch(1.f);
    audio.Play(longClip, AudioBackend::AnyVoice, 0.25f, 0.5f);

    ASSERT_EQ(audio.Plays().size(), 2u);
    const NullAudio::PlayRecord& first = audio.Plays()[0];
    EXPECT_EQ(first.clipName, "KZshort");
    EXPECT_EQ(first.requestedVoice, 7);
    EXPECT_EQ(first.voice, 7);
    EXPECT_FLOAT_EQ(first.volume, 1.f);  // clamped
    EXPECT_FLOAT_EQ(first.pan, -1.f);    // clamped
    EXPECT_FLOAT_EQ(first.musicPitch, 0.5f);
    const NullAudio::PlayRecord& second = audio.Plays()[1];
    EXPECT_EQ(second.clipName, "KZlong");
    EXPECT_EQ(second.requestedVoice, AudioBackend::AnyVoice);
    // Voice 7 is taken by the first play, so the lowest free one is 0.
    EXPECT_EQ(second.voice, 0);
    EXPECT_FLOAT_EQ(second.volume, 0.25f);
    EXPECT_FLOAT_EQ(second.pan, 0.5f);
    EXPECT_FLOAT_EQ(second.musicPitch, 1.f);

    // A long run stops recording but keeps counting.
    for (size_t i = 0; i < NullAudio::MaxRecords; ++i) audio.Play(shortClip, 0, 1.f);
    // Two plays came before the loop, so MaxRecords + 2 were made while the list stops at
    // MaxRecords.
    EXPECT_EQ(audio.Plays().size(), NullAudio::MaxRecords);
    EXPECT_EQ(audio.PlayCount(), int(NullAudio::MaxRecords) + 2);
    audio.ClearPlays();
    EXPECT_EQ(audio.PlayCount(), 0);
    // Playing silently needs lengths only: no sample was ever made.
    EXPECT_EQ(renders, 0);
}

TEST_F(NullAudioTest, MusicStateFollowsCalls) {
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip(), -1);
    audio.PlayMusic(longClip, true);
    audio.SetMusicVolume(0.6f);
    audio.SetMusicPitch(0.3f);
    audio.SetMusicLowPass(700.f);
    // This refers to the live state: later checks on m see what the calls in between changed, such
    // as starts going from 1 to 2.
    const NullAudio::MusicState& m = audio.Music();
    EXPECT_TRUE(m.playing);
    EXPECT_EQ(m.clipName, "KZlong");
    EXPECT_TRUE(m.loop);
    EXPECT_FLOAT_EQ(m.volume, 0.6f);
    EXPECT_FLOAT_EQ(m.pitch, 0.3f);
    EXPECT_FLOAT_EQ(m.lowPassHz, 700.f);
    EXPECT_EQ(m.starts, 1);
    // At pitch 0.3 this covers 1.5 s of a 1 s track, so it is the loop that keeps it playing.
    audio.Advance(5.0);
    EXPECT_TRUE(audio.IsMusicPlaying());  // looping

    // A one-shot track runs at its pitch: 1 s of track at 0.5 takes 2 s.
    audio.SetMusicPitch(0.5f);
    audio.PlayMusic(longClip, false);
    EXPECT_EQ(m.starts, 2);
    // 0.75 s of the track has run after this; the 0.6 s below brings it to 1.05 s, just past the
    // end.
    audio.Advance(1.5);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.Advance(0.6);
    EXPECT_FALSE(audio.IsMusicPlaying());

    audio.PlayMusic(shortClip, true);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Stopping keeps the clip number, unlike Reset, which sets it back to -1.
    EXPECT_EQ(audio.MusicClip(), shortClip);
    audio.PlayMusic(42, true);  // unknown track: music stops
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(NullAudioTest, ResetFreesEverythingButTheClips) {
    audio.PlayLoop(shortClip, 4, 1.f);
    audio.PlayMusic(longClip, true);
    audio.SetMusicVolume(0.2f);
    audio.SetMusicPitch(0.3f);
    audio.SetMusicLowPass(700.f);
    // Volume, pitch and cutoff were moved off their defaults first, so the checks below can tell a
    // reset from a value never touched.
    audio.Reset();
    EXPECT_FALSE(audio.IsVoicePlaying(4));
    EXPECT_EQ(audio.PlayCount(), 0);
    EXPECT_TRUE(audio.Plays().empty());
    const NullAudio::MusicState& m = audio.Music();
    EXPECT_FALSE(m.playing);
    EXPECT_EQ(audio.MusicClip(), -1);  // the same track starts again
    EXPECT_FLOAT_EQ(m.volume, 1.f);
    EXPECT_FLOAT_EQ(m.pitch, 1.f);
    EXPECT_FLOAT_EQ(m.lowPassHz, AudioBackend::OpenCutoffHz);
    EXPECT_EQ(m.starts, 0);
    EXPECT_EQ(audio.ClipCount(), 2);
    // Clip numbers from before the reset are still valid.
    EXPECT_EQ(audio.Play(shortClip, AudioBackend::AnyVoice, 1.f), 0);
}

}  // namespace
}  // namespace lf

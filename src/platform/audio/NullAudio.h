#pragma once
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace lf {

// Silent back end for headless runs and tests: plays nothing, records what would have played, and
// never makes a sample. Voices stay busy for their clip's length of simulated time, moved on by
// Advance().
class NullAudio final : public AudioBackend {
public:
    struct PlayRecord {
        int clipId = -1;
        std::string_view clipName;  // points into the back end's own clip table
        int requestedVoice = AnyVoice;
        int voice = -1;  // -1 when nothing could play
        float volume = 1.f;
        float pan = 0.f;
        float musicPitch = 1.f;  // the music pitch at that moment, i.e. whether slow motion was on
        bool loop = false;
    };
    struct MusicState {
        int clipId = -1;
        std::string_view clipName;
        bool loop = false;
        bool playing = false;
        float volume = 1.f;
        float pitch = 1.f;
        float lowPassHz = OpenCutoffHz;
        int starts = 0;  // PlayMusic calls so far: tells a restart from a track that kept playing
    };

    int AddClip(ClipSource source) override;
    int ClipCount() const override { return static_cast<int>(clips.size()); }
    std::string_view ClipName(int clipId) const override;
    float ClipSeconds(int clipId) const;

    using AudioBackend::Play;
    using AudioBackend::PlayLoop;
    int Play(int clipId, int voice, float volume, float pan) override;
    int PlayLoop(int clipId, int voice, float volume, float pan) override;
    void StopVoice(int voice) override;
    bool IsVoicePlaying(int voice) const override;

    void PlayMusic(int trackClipId, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return music.playing; }
    int MusicClip() const override { return music.clipId; }
    void SetMusicVolume(float volume) override;
    void SetMusicPitch(float pitch) override;
    void SetMusicLowPass(float cutoffHz) override;

    // Moves simulated playback on: voices whose clip has ended become free, one-shot music ends.
    void Advance(double seconds);

    // The first MaxRecords plays since the last clear; later ones are only counted, so a long
    // headless run neither grows nor allocates.
    static constexpr size_t MaxRecords = 4096;
    const std::vector<PlayRecord>& Plays() const { return plays; }
    int PlayCount() const { return playCount; }
    const MusicState& Music() const { return music; }
    void ClearPlays() {
        plays.clear();
        playCount = 0;
    }
    // Back to a device just opened: voices free, no music, music settings at their defaults, no
    // records. Loaded clips stay valid, so one back end can serve many scenes (or tests).
    void Reset();

private:
    struct Clip {
        std::string name;
        double seconds = 0.0;
    };
    bool ValidClip(int clipId) const { return clipId >= 0 && clipId < ClipCount(); }
    int Start(int clipId, int voice, float volume, float pan, bool loop);

    std::deque<Clip> clips;  // a deque keeps names in place for the records' views
    std::array<double, VoiceCount> voiceRemaining{};
    double musicRemaining = 0.0;
    MusicState music;
    std::vector<PlayRecord> plays;
    int playCount = 0;
};

}  // namespace lf

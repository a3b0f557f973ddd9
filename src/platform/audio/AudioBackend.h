#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// How a clip is made: its length, known up front, and its samples, made only when a back end is
// going to play them (a back end that plays nothing never asks for them).
struct ClipSource {
    std::string name;
    float seconds = 0.f;
    // Music tracks go through the music filter, which resamples them anyway: they are made at
    // musicRate (0: the device's) and kept as float samples. Effects are made at the device's rate
    // and kept in the device's format only.
    bool music = false;
    int musicRate = 0;
    // Mono samples in [-1, 1] at the rate asked for. May run on a loader thread, and more than once
    // when the device is reopened.
    std::function<std::vector<float>(int sampleRate)> render;
};

// Sound effects play as one-shot clips on numbered voices; music is a single looping source with
// its own pitch and low-pass. Clips are added once and live as long as the back end.
class AudioBackend {
public:
    static constexpr int VoiceCount = 10;
    // Passed as a voice: take the lowest-numbered voice that is not playing.
    static constexpr int AnyVoice = -1;
    // Music cutoff range; the open value leaves the music unfiltered.
    static constexpr float MenuCutoffHz = 700.f;
    static constexpr float OpenCutoffHz = 22000.f;

    virtual ~AudioBackend() = default;

    // Returns the clip id (0, 1, ...), or -1 (one log line) for a source without a length or a render.
    virtual int AddClip(ClipSource source) = 0;
    virtual int ClipCount() const = 0;
    // Empty for an unknown id.
    virtual std::string_view ClipName(int clipId) const = 0;

    // Plays an effect from the start, not looping, at volume 0..1 and pan -1 (left) .. 1 (right). A
    // numbered voice that is still playing is cut off. Returns the voice used, or -1 (bad clip or
    // voice, a clip still being made, or AnyVoice with all voices busy).
    virtual int Play(int clipId, int voice, float volume, float pan) = 0;
    int Play(int clipId, int voice, float volume) { return Play(clipId, voice, volume, 0.f); }
    // The same, repeating until StopVoice or until another clip takes the voice (engine loops).
    virtual int PlayLoop(int clipId, int voice, float volume, float pan) = 0;
    int PlayLoop(int clipId, int voice, float volume) { return PlayLoop(clipId, voice, volume, 0.f); }
    virtual void StopVoice(int voice) = 0;
    virtual bool IsVoicePlaying(int voice) const = 0;

    // Restarts the music with the track, even when it is the current one; a track still being made
    // starts as soon as it is ready.
    virtual void PlayMusic(int trackClipId, bool loop) = 0;
    virtual void StopMusic() = 0;
    // False after StopMusic or when a one-shot track has run out.
    virtual bool IsMusicPlaying() const = 0;
    virtual int MusicClip() const = 0;  // -1 when none was started
    virtual void SetMusicVolume(float volume) = 0;
    // Playback rate: 0.5 is an octave down and half speed. Follows slow motion.
    virtual void SetMusicPitch(float pitch) = 0;
    virtual void SetMusicLowPass(float cutoffHz) = 0;
};

}  // namespace lf

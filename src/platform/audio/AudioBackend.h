#pragma once
#include <span>
#include <string_view>

namespace lf {

// Sound effects play as one-shot clips on numbered voices; music is a single looping source with
// its own pitch and low-pass. Clips are loaded once at start-up and live as long as the back end.
class AudioBackend {
public:
    static constexpr int VoiceCount = 10;
    // Passed as a voice: take the lowest-numbered voice that is not playing.
    static constexpr int AnyVoice = -1;
    // Music cutoff range; the open value leaves the music unfiltered.
    static constexpr float MenuCutoffHz = 700.f;
    static constexpr float OpenCutoffHz = 22000.f;

    virtual ~AudioBackend() = default;

    // Mono float samples in [-1, 1]. Returns the clip id (0, 1, ...) or -1 when the data is unusable.
    virtual int LoadClip(std::string_view name, std::span<const float> samples, int sampleRate) = 0;
    virtual int ClipCount() const = 0;
    // Empty for an unknown id.
    virtual std::string_view ClipName(int clipId) const = 0;

    // Plays from the start, not looping, at volume 0..1 and pan -1 (left) .. 1 (right). A numbered
    // voice that is still playing is cut off. Returns the voice used, or -1 (bad clip or voice, or
    // AnyVoice with all voices busy).
    virtual int Play(int clipId, int voice, float volume, float pan) = 0;
    int Play(int clipId, int voice, float volume) { return Play(clipId, voice, volume, 0.f); }
    // The same, repeating until StopVoice or until another clip takes the voice (engine loops).
    virtual int PlayLoop(int clipId, int voice, float volume, float pan) = 0;
    int PlayLoop(int clipId, int voice, float volume) { return PlayLoop(clipId, voice, volume, 0.f); }
    virtual void StopVoice(int voice) = 0;
    virtual bool IsVoicePlaying(int voice) const = 0;

    // Restarts the music with the clip, even when it is the current one.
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

#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MusicFilter.h"

struct Mix_Chunk;

namespace lf {

// SDL2_mixer back end: mixer channels 0..9 are the voices; the music is our own Mix_HookMusic
// callback (resampler + low-pass in MusicFilter), because mixer music has no pitch. One instance may
// be open at a time, since the mixer is process-wide.
class MixerAudio final : public AudioBackend {
public:
    struct Settings {
        int frequency = 48000;
        int bufferFrames = 512;
    };

    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the default device; without one, falls back to SDL's dummy driver (one log line) and
    // keeps playing silently. False only when not even that works; every call is then a no-op.
    bool Open(const Settings& settings);
    bool Open() { return Open(Settings{}); }
    void Close();
    bool IsOpen() const { return open; }
    // True when running on the dummy driver.
    bool IsSilent() const { return silent; }
    int DeviceRate() const { return deviceRate; }
    int DeviceChannels() const { return deviceChannels; }
    // The SDL sample format the mix runs in (AUDIO_F32SYS unless the device insisted otherwise).
    uint16_t DeviceFormat() const { return deviceFormat; }
    // Number of times the music callback has run; shows the device is being pulled.
    uint64_t MusicCallbackCount() const { return callbackCount.load(std::memory_order_relaxed); }

    int LoadClip(std::string_view name, std::span<const float> samples, int sampleRate) override;
    int ClipCount() const override { return static_cast<int>(clips.size()); }
    std::string_view ClipName(int clipId) const override;

    using AudioBackend::Play;
    using AudioBackend::PlayLoop;
    int Play(int clipId, int voice, float volume, float pan) override;
    int PlayLoop(int clipId, int voice, float volume, float pan) override;
    void StopVoice(int voice) override;
    bool IsVoicePlaying(int voice) const override;

    void PlayMusic(int trackClipId, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    int MusicClip() const override { return musicClip; }
    void SetMusicVolume(float volume) override;
    void SetMusicPitch(float pitch) override;
    void SetMusicLowPass(float cutoffHz) override;

private:
    struct Clip {
        std::string name;
        std::vector<float> samples;  // kept for the music callback
        int sampleRate = 0;
        Mix_Chunk* chunk = nullptr;
    };

    bool OpenDevice(const Settings& settings);
    static void MusicHook(void* self, uint8_t* stream, int len);
    void RenderMusic(uint8_t* stream, int len);
    bool ValidClip(int clipId) const { return clipId >= 0 && clipId < ClipCount(); }
    int Start(int clipId, int voice, float volume, float pan, int loops);

    bool open = false;
    bool silent = false;
    bool ownsSubsystem = false;
    int deviceRate = 0;
    int deviceChannels = 0;
    uint16_t deviceFormat = 0;
    std::deque<Clip> clips;  // elements stay put, so the audio thread may hold a pointer
    int musicClip = -1;
    bool musicRequested = false;

    // Main thread -> audio thread. A new generation tells the callback to take the track afresh.
    std::atomic<const Clip*> musicTrack{nullptr};
    std::atomic<bool> musicLoop{true};
    std::atomic<uint32_t> musicGeneration{0};
    std::atomic<float> musicVolume{1.f};
    std::atomic<float> musicPitch{1.f};
    std::atomic<float> musicCutoff{OpenCutoffHz};
    // Audio thread -> main thread.
    std::atomic<uint32_t> musicEndedGeneration{~0u};
    std::atomic<uint64_t> callbackCount{0};

    // Owned by the audio thread while open.
    MusicFilter filter;
    uint32_t seenGeneration = 0;
    float appliedVolume = 1.f;
    std::vector<float> scratch;
};

}  // namespace lf

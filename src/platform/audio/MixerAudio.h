#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MasterLimiter.h"
#include "platform/audio/MusicFilter.h"

struct Mix_Chunk;

namespace lf {

// SDL2_mixer back end: mixer channels 0..9 are the voices; the music is our own Mix_HookMusic
// callback (resampler + low-pass in MusicFilter), because mixer music has no pitch; a master
// limiter ends the mix. One instance may be open at a time, since the mixer is process-wide.
//
// Clips are made on a loader thread while the device is open: every effect as soon as it is added,
// straight into a chunk in the device's rate and format (the only copy kept); a music track only
// when it is first asked for, kept as float samples for the music filter. A clip asked for before
// it is made is moved to the front of the queue; an effect then plays from its next request on.
class MixerAudio final : public AudioBackend {
public:
    struct Settings {
        int frequency = 48000;
        int bufferFrames = 512;
        // Voices are mixed at this share of their volume, so that several loud ones together stay
        // below full scale; the limiter catches what is left.
        float voiceGain = 0.7f;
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
    // True when running on the dummy or disk driver.
    bool IsSilent() const { return silent; }
    int DeviceRate() const { return deviceRate; }
    int DeviceChannels() const { return deviceChannels; }
    // The SDL sample format the mix runs in (AUDIO_F32SYS unless the device insisted otherwise).
    uint16_t DeviceFormat() const { return deviceFormat; }
    // Number of times the music callback has run; shows the device is being pulled.
    uint64_t MusicCallbackCount() const { return callbackCount.load(std::memory_order_relaxed); }

    // True once the clip's samples are made (false for an unknown id or while closed).
    bool IsClipReady(int clipId) const;
    // Waits until every queued clip is made or `seconds` have passed; true when none is left.
    bool WaitForClips(double seconds) const;
    // Bytes held by the clips' samples: chunks and music tracks.
    size_t ClipBytes() const;

    int AddClip(ClipSource source) override;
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
    enum class State : uint8_t { Unloaded, Queued, Loading, Ready, Failed };
    struct Clip {
        ClipSource source;
        std::atomic<State> state{State::Unloaded};
        // Written by the loader before it publishes Ready; read after seeing Ready.
        Mix_Chunk* chunk = nullptr;  // effects
        std::vector<float> samples;  // music tracks
        int sampleRate = 0;
        bool failureLogged = false;  // main thread
    };

    bool OpenDevice(const Settings& settings);
    bool ValidClip(int clipId) const { return clipId >= 0 && clipId < ClipCount(); }
    int Start(int clipId, int voice, float volume, float pan, int loops);
    // Main thread: queues a clip that is not made yet, at the front when it is wanted now.
    void Request(Clip& clip, bool urgent);
    bool Usable(Clip& clip);
    void StartLoader();
    void StopLoader();
    void LoaderLoop();
    void Make(Clip& clip);
    void FreeSamples(Clip& clip);
    static void MusicHook(void* self, uint8_t* stream, int len);
    static void PostMixHook(void* self, uint8_t* stream, int len);
    void RenderMusic(uint8_t* stream, int len);

    bool open = false;
    bool silent = false;
    bool ownsSubsystem = false;
    int deviceRate = 0;
    int deviceChannels = 0;
    uint16_t deviceFormat = 0;
    float voiceGain = 1.f;
    std::deque<Clip> clips;  // elements stay put, so the loader and the audio thread may hold pointers
    int musicClip = -1;
    bool musicRequested = false;

    // Main thread <-> loader thread.
    mutable std::mutex loadMutex;
    mutable std::condition_variable loadWake;
    mutable std::condition_variable loadDone;
    std::deque<Clip*> loadQueue;
    bool loaderBusy = false;
    bool stopLoader = false;
    std::thread loader;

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
    MasterLimiter limiter;
    const Clip* waitingTrack = nullptr;  // asked for, not made yet
    uint32_t seenGeneration = 0;
    float appliedVolume = 1.f;
    std::vector<float> scratch;
};

}  // namespace lf

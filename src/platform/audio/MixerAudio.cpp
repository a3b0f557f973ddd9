#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/PanGains.h"
#include "platform/core/Log.h"

namespace lf {

namespace {

// The mixer and its music hook are process-wide.
bool instanceOpen = false;

constexpr size_t BlockFrames = 1024;

template <size_t N>
void PutLe(uint8_t* out, uint32_t v) {
    for (size_t i = 0; i < N; ++i) out[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

// A 16-bit mono WAV in memory: the mixer converts it to the device's rate, format and channels.
Mix_Chunk* MakeChunk(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav(44 + dataBytes);
    uint8_t* w = wav.data();
    const char tags[] = "RIFF....WAVEfmt ";
    std::copy(tags, tags + 16, w);
    PutLe<4>(w + 4, 36 + dataBytes);
    PutLe<4>(w + 16, 16);
    PutLe<2>(w + 20, 1);  // PCM
    PutLe<2>(w + 22, 1);  // mono
    PutLe<4>(w + 24, static_cast<uint32_t>(sampleRate));
    PutLe<4>(w + 28, static_cast<uint32_t>(sampleRate) * 2);
    PutLe<2>(w + 32, 2);
    PutLe<2>(w + 34, 16);
    const char data[] = "data";
    std::copy(data, data + 4, w + 36);
    PutLe<4>(w + 40, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = std::clamp(samples[i], -1.f, 1.f);
        const auto v = static_cast<int16_t>(std::lrint(s * 32767.f));
        PutLe<2>(w + 44 + 2 * i, static_cast<uint16_t>(v));
    }
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

MixerAudio::~MixerAudio() {
    Close();
}

bool MixerAudio::OpenDevice(const Settings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Float output; SDL converts if the device wants another format, so the hook has one format less
    // to expect. Rate and channel count may change: we query them afterwards.
    if (Mix_OpenAudioDevice(settings.frequency, AUDIO_F32SYS, 2, settings.bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    ownsSubsystem = true;
    return true;
}

bool MixerAudio::Open(const Settings& settings) {
    if (open) return true;
    if (instanceOpen) {
        Log::Error("Audio: another mixer back end is already open");
        return false;
    }
    if (!OpenDevice(settings)) {
        const std::string reason = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice(settings)) {
            Log::Error("Audio: no sound device and no dummy driver (" + reason + "); sound is off");
            return false;
        }
        Log::Warning("Audio: no sound device (" + reason + "); playing silently");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    silent = driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);

    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    deviceRate = rate;
    deviceChannels = std::max(1, channels);
    deviceFormat = format;
    if (format != AUDIO_F32SYS && format != AUDIO_S16SYS && format != AUDIO_S32SYS) {
        Log::Warning("Audio: unexpected device format " + std::to_string(format) + "; music is silent");
    }
    Mix_AllocateChannels(VoiceCount);

    for (Clip& clip : clips) {
        if (clip.chunk == nullptr) clip.chunk = MakeChunk(clip.samples, clip.sampleRate);
    }
    filter.SetOutputRate(deviceRate);
    scratch.assign(BlockFrames, 0.f);
    appliedVolume = musicVolume.load();
    // One behind, so the first callback picks up whatever music was asked for before opening.
    seenGeneration = musicGeneration.load() - 1;
    open = true;
    instanceOpen = true;
    Mix_HookMusic(&MixerAudio::MusicHook, this);
    return true;
}

void MixerAudio::Close() {
    if (!open) return;
    // Takes the audio lock, so the callback is not running once this returns.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (Clip& clip : clips) {
        if (clip.chunk != nullptr) Mix_FreeChunk(clip.chunk);
        clip.chunk = nullptr;
    }
    Mix_CloseAudio();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
    open = false;
    instanceOpen = false;
}

int MixerAudio::LoadClip(std::string_view name, std::span<const float> samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) {
        Log::Error("Audio: clip \"" + std::string(name) + "\" has no samples");
        return -1;
    }
    Clip& clip = clips.emplace_back();
    clip.name = name;
    clip.samples.assign(samples.begin(), samples.end());
    clip.sampleRate = sampleRate;
    if (open) {
        clip.chunk = MakeChunk(clip.samples, sampleRate);
        if (clip.chunk == nullptr) Log::Error("Audio: clip \"" + clip.name + "\" failed: " + SDL_GetError());
    }
    return ClipCount() - 1;
}

std::string_view MixerAudio::ClipName(int clipId) const {
    return ValidClip(clipId) ? std::string_view(clips[clipId].name) : std::string_view();
}

int MixerAudio::Play(int clipId, int voice, float volume, float pan) {
    return Start(clipId, voice, volume, pan, 0);
}

int MixerAudio::PlayLoop(int clipId, int voice, float volume, float pan) {
    return Start(clipId, voice, volume, pan, -1);
}

int MixerAudio::Start(int clipId, int voice, float volume, float pan, int loops) {
    if (!open || !ValidClip(clipId) || clips[clipId].chunk == nullptr) return -1;
    if (voice < AnyVoice || voice >= VoiceCount) return -1;
    int channel = voice;
    if (channel == AnyVoice) {
        // Picked here rather than by the mixer so the volume is set before the first sample plays.
        for (int v = 0; v < VoiceCount && channel == AnyVoice; ++v) {
            if (Mix_Playing(v) == 0) channel = v;
        }
        if (channel == AnyVoice) return -1;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    // Stopping a channel drops its effects, panning included: halt first, then pan, then play, so the
    // first block already comes out panned.
    Mix_HaltChannel(channel);
    const PanGains gains = PanGains::Of(pan);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(gains.left * 255.f)),
                   static_cast<Uint8>(std::lround(gains.right * 255.f)));
    return Mix_PlayChannel(channel, clips[clipId].chunk, loops);
}

void MixerAudio::StopVoice(int voice) {
    if (open && voice >= 0 && voice < VoiceCount) Mix_HaltChannel(voice);
}

bool MixerAudio::IsVoicePlaying(int voice) const {
    return open && voice >= 0 && voice < VoiceCount && Mix_Playing(voice) != 0;
}

void MixerAudio::PlayMusic(int trackClipId, bool loop) {
    if (!ValidClip(trackClipId)) {
        StopMusic();
        return;
    }
    musicClip = trackClipId;
    musicRequested = true;
    musicLoop.store(loop, std::memory_order_relaxed);
    musicTrack.store(&clips[trackClipId], std::memory_order_release);
    musicGeneration.fetch_add(1, std::memory_order_release);
}

void MixerAudio::StopMusic() {
    musicRequested = false;
    musicTrack.store(nullptr, std::memory_order_release);
    musicGeneration.fetch_add(1, std::memory_order_release);
}

bool MixerAudio::IsMusicPlaying() const {
    return musicRequested && musicEndedGeneration.load(std::memory_order_acquire) !=
                                 musicGeneration.load(std::memory_order_relaxed);
}

void MixerAudio::SetMusicVolume(float volume) {
    musicVolume.store(std::clamp(volume, 0.f, 1.f), std::memory_order_relaxed);
}

void MixerAudio::SetMusicPitch(float pitch) {
    musicPitch.store(std::clamp(pitch, MusicFilter::MinPitch, MusicFilter::MaxPitch),
                     std::memory_order_relaxed);
}

void MixerAudio::SetMusicLowPass(float cutoffHz) {
    musicCutoff.store(std::clamp(cutoffHz, MusicFilter::MinCutoffHz, MusicFilter::OpenCutoffHz),
                      std::memory_order_relaxed);
}

void MixerAudio::MusicHook(void* self, uint8_t* stream, int len) {
    static_cast<MixerAudio*>(self)->RenderMusic(stream, len);
}

// Audio thread: reads the atomics, touches only the filter and the scratch block, never allocates.
void MixerAudio::RenderMusic(uint8_t* stream, int len) {
    callbackCount.fetch_add(1, std::memory_order_relaxed);
    const uint32_t generation = musicGeneration.load(std::memory_order_acquire);
    const bool startedTrack = generation != seenGeneration;
    if (startedTrack) {
        seenGeneration = generation;
        const Clip* track = musicTrack.load(std::memory_order_acquire);
        if (track != nullptr) {
            filter.SetSource(track->samples.data(), track->samples.size(), track->sampleRate,
                             musicLoop.load(std::memory_order_relaxed));
        } else {
            filter.ClearSource();
        }
    }
    filter.SetPitch(musicPitch.load(std::memory_order_relaxed));
    filter.SetCutoff(musicCutoff.load(std::memory_order_relaxed));
    const float targetVolume = musicVolume.load(std::memory_order_relaxed);
    // A track starts from silence, so it takes the current volume at once: music switched off must
    // not leak its first block.
    if (startedTrack) appliedVolume = targetVolume;

    const int bytesPerSample = SDL_AUDIO_BITSIZE(deviceFormat) / 8;
    if (bytesPerSample <= 0) return;
    size_t framesLeft = static_cast<size_t>(len) / (bytesPerSample * deviceChannels);
    size_t frame = 0;
    while (framesLeft > 0) {
        const size_t n = std::min(framesLeft, scratch.size());
        const bool hadSource = filter.HasSource();
        filter.Render(scratch.data(), n);
        if (hadSource && !filter.HasSource()) {
            musicEndedGeneration.store(seenGeneration, std::memory_order_release);
        }
        // Ramp volume changes over the block: a jump would click.
        const float volumeStep = (targetVolume - appliedVolume) / static_cast<float>(n);
        for (size_t i = 0; i < n; ++i, ++frame) {
            appliedVolume += volumeStep;
            const float s = std::clamp(scratch[i] * appliedVolume, -1.f, 1.f);
            for (int c = 0; c < deviceChannels; ++c) {
                const size_t at = frame * deviceChannels + c;
                if (deviceFormat == AUDIO_F32SYS) {
                    reinterpret_cast<float*>(stream)[at] = s;
                } else if (deviceFormat == AUDIO_S16SYS) {
                    reinterpret_cast<int16_t*>(stream)[at] = static_cast<int16_t>(s * 32767.f);
                } else if (deviceFormat == AUDIO_S32SYS) {
                    reinterpret_cast<int32_t*>(stream)[at] = static_cast<int32_t>(s * 2147483520.f);
                }
            }
        }
        appliedVolume = targetVolume;
        framesLeft -= n;
    }
}

}  // namespace lf

#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/audio/PanGains.h"
#include "platform/core/Log.h"

namespace lf {

namespace {

// The mixer and its music hook are process-wide.
bool instanceOpen = false;

constexpr size_t BlockFrames = 1024;

// One sample in the device's format; the formats the device may insist on besides float.
inline void PutSample(uint8_t* out, size_t at, float s, uint16_t format) {
    if (format == AUDIO_F32SYS) {
        reinterpret_cast<float*>(out)[at] = s;
    } else if (format == AUDIO_S16SYS) {
        reinterpret_cast<int16_t*>(out)[at] = static_cast<int16_t>(std::lrint(s * 32767.f));
    } else if (format == AUDIO_S32SYS) {
        reinterpret_cast<int32_t*>(out)[at] = static_cast<int32_t>(std::lrint(s * 2147483520.f));
    }
}

bool KnownFormat(uint16_t format) {
    return format == AUDIO_F32SYS || format == AUDIO_S16SYS || format == AUDIO_S32SYS;
}

// A chunk the mixer plays as it is: mono samples written straight into the device's channels and
// format. Mix_FreeChunk frees both allocations.
Mix_Chunk* MakeChunk(const std::vector<float>& mono, int channels, uint16_t format) {
    const size_t bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    const size_t bytes = mono.size() * static_cast<size_t>(channels) * bytesPerSample;
    if (bytes == 0 || bytes > 0x7FFFFFFF) return nullptr;
    auto* buffer = static_cast<uint8_t*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!buffer || !chunk) {
        SDL_free(buffer);
        SDL_free(chunk);
        return nullptr;
    }
    size_t at = 0;
    for (float x : mono) {
        const float s = std::clamp(x, -1.f, 1.f);
        for (int c = 0; c < channels; ++c) PutSample(buffer, at++, s, format);
    }
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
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
    if (!KnownFormat(format)) {
        Log::Warning("Audio: unexpected device format " + std::to_string(format) + "; sound is silent");
    }
    voiceGain = std::clamp(settings.voiceGain, 0.f, 1.f);
    Mix_AllocateChannels(VoiceCount);

    filter.SetOutputRate(deviceRate);
    limiter = MasterLimiter(deviceRate);
    scratch.assign(BlockFrames, 0.f);
    waitingTrack = nullptr;
    appliedVolume = musicVolume.load();
    // One behind, so the first callback picks up whatever music was asked for before opening.
    seenGeneration = musicGeneration.load() - 1;
    open = true;
    instanceOpen = true;
    Mix_HookMusic(&MixerAudio::MusicHook, this);
    Mix_SetPostMix(&MixerAudio::PostMixHook, this);

    // Effects added before opening are made now, at this device's rate; so is the current track.
    StartLoader();
    for (Clip& clip : clips) {
        if (!clip.source.music) Request(clip, false);
    }
    if (ValidClip(musicClip) && musicRequested) Request(clips[musicClip], true);
    return true;
}

void MixerAudio::Close() {
    if (!open) return;
    StopLoader();
    // Takes the audio lock, so the callbacks are not running once these return.
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    // Effects are in this device's format: a reopened device makes them again. Tracks keep their
    // samples, which suit any device.
    for (Clip& clip : clips) {
        if (!clip.source.music || clip.state.load() != State::Ready) FreeSamples(clip);
    }
    Mix_CloseAudio();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
    open = false;
    instanceOpen = false;
}

void MixerAudio::FreeSamples(Clip& clip) {
    if (clip.chunk != nullptr) Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
    clip.samples = {};
    clip.state.store(State::Unloaded);
}

void MixerAudio::StartLoader() {
    {
        std::lock_guard lock(loadMutex);
        stopLoader = false;
        loadQueue.clear();
    }
    loader = std::thread([this] { LoaderLoop(); });
}

void MixerAudio::StopLoader() {
    {
        std::lock_guard lock(loadMutex);
        stopLoader = true;
        loadQueue.clear();
    }
    loadWake.notify_all();
    if (loader.joinable()) loader.join();
}

void MixerAudio::Request(Clip& clip, bool urgent) {
    if (!open) return;
    // The loader takes a clip off the queue under this lock, so Queued cannot turn into Loading
    // behind our back here.
    std::lock_guard lock(loadMutex);
    const State state = clip.state.load();
    // A clip that failed stays failed until the device is reopened.
    if (state == State::Ready || state == State::Loading || state == State::Failed) return;
    if (state == State::Queued) {
        if (!urgent) return;
        loadQueue.erase(std::remove(loadQueue.begin(), loadQueue.end(), &clip), loadQueue.end());
    }
    clip.state.store(State::Queued);
    if (urgent) {
        loadQueue.push_front(&clip);
    } else {
        loadQueue.push_back(&clip);
    }
    loadWake.notify_one();
}

void MixerAudio::LoaderLoop() {
    std::unique_lock lock(loadMutex);
    for (;;) {
        loadWake.wait(lock, [this] { return stopLoader || !loadQueue.empty(); });
        if (stopLoader) break;
        Clip* clip = loadQueue.front();
        loadQueue.pop_front();
        State queued = State::Queued;
        if (!clip->state.compare_exchange_strong(queued, State::Loading)) continue;
        loaderBusy = true;
        lock.unlock();
        Make(*clip);
        lock.lock();
        loaderBusy = false;
        if (loadQueue.empty()) loadDone.notify_all();
    }
    loaderBusy = false;
    loadDone.notify_all();
}

// Loader thread: touches only this clip, which the main thread leaves alone while it is Loading.
void MixerAudio::Make(Clip& clip) {
    const int rate = clip.source.music && clip.source.musicRate > 0 ? clip.source.musicRate : deviceRate;
    std::vector<float> mono = clip.source.render(rate);
    if (clip.source.music) {
        clip.samples = std::move(mono);
        clip.sampleRate = rate;
    } else if (KnownFormat(deviceFormat) && !mono.empty()) {
        clip.chunk = MakeChunk(mono, deviceChannels, deviceFormat);
    }
    const bool made = clip.source.music ? !clip.samples.empty() : clip.chunk != nullptr;
    clip.state.store(made ? State::Ready : State::Failed, std::memory_order_release);
}

bool MixerAudio::IsClipReady(int clipId) const {
    return ValidClip(clipId) && clips[clipId].state.load(std::memory_order_acquire) == State::Ready;
}

bool MixerAudio::WaitForClips(double seconds) const {
    std::unique_lock lock(loadMutex);
    return loadDone.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return loadQueue.empty() && !loaderBusy; });
}

size_t MixerAudio::ClipBytes() const {
    size_t bytes = 0;
    for (const Clip& clip : clips) {
        if (clip.state.load(std::memory_order_acquire) != State::Ready) continue;
        bytes += clip.chunk ? clip.chunk->alen : clip.samples.size() * sizeof(float);
    }
    return bytes;
}

int MixerAudio::AddClip(ClipSource source) {
    if (!(source.seconds > 0.f) || !source.render) {
        Log::Error("Audio: clip \"" + source.name + "\" has no length or no samples");
        return -1;
    }
    Clip& clip = clips.emplace_back();
    clip.source = std::move(source);
    if (!clip.source.music) Request(clip, false);
    return ClipCount() - 1;
}

std::string_view MixerAudio::ClipName(int clipId) const {
    return ValidClip(clipId) ? std::string_view(clips[clipId].source.name) : std::string_view();
}

// Whether the clip can be used now; one that is not made yet is hurried, one that failed is
// reported once.
bool MixerAudio::Usable(Clip& clip) {
    const State state = clip.state.load(std::memory_order_acquire);
    if (state == State::Ready) return true;
    if (state == State::Failed && !clip.failureLogged) {
        clip.failureLogged = true;
        Log::Error("Audio: clip \"" + clip.source.name + "\" could not be made");
    }
    Request(clip, true);
    return false;
}

int MixerAudio::Play(int clipId, int voice, float volume, float pan) {
    return Start(clipId, voice, volume, pan, 0);
}

int MixerAudio::PlayLoop(int clipId, int voice, float volume, float pan) {
    return Start(clipId, voice, volume, pan, -1);
}

int MixerAudio::Start(int clipId, int voice, float volume, float pan, int loops) {
    if (!open || !ValidClip(clipId) || clips[clipId].source.music) return -1;
    if (voice < AnyVoice || voice >= VoiceCount) return -1;
    Clip& clip = clips[clipId];
    if (!Usable(clip)) return -1;
    int channel = voice;
    if (channel == AnyVoice) {
        // Picked here rather than by the mixer so the volume is set before the first sample plays.
        for (int v = 0; v < VoiceCount && channel == AnyVoice; ++v) {
            if (Mix_Playing(v) == 0) channel = v;
        }
        if (channel == AnyVoice) return -1;
    }
    const float level = std::clamp(volume, 0.f, 1.f) * voiceGain;
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    // Stopping a channel drops its effects, panning included: halt first, then pan, then play, so the
    // first block already comes out panned.
    Mix_HaltChannel(channel);
    const PanGains gains = PanGains::Of(pan);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(gains.left * 255.f)),
                   static_cast<Uint8>(std::lround(gains.right * 255.f)));
    return Mix_PlayChannel(channel, clip.chunk, loops);
}

void MixerAudio::StopVoice(int voice) {
    if (open && voice >= 0 && voice < VoiceCount) Mix_HaltChannel(voice);
}

bool MixerAudio::IsVoicePlaying(int voice) const {
    return open && voice >= 0 && voice < VoiceCount && Mix_Playing(voice) != 0;
}

void MixerAudio::PlayMusic(int trackClipId, bool loop) {
    if (!ValidClip(trackClipId) || !clips[trackClipId].source.music) {
        StopMusic();
        return;
    }
    Clip& track = clips[trackClipId];
    Usable(track);
    musicClip = trackClipId;
    musicRequested = true;
    musicLoop.store(loop, std::memory_order_relaxed);
    musicTrack.store(&track, std::memory_order_release);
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

// Audio thread, after the voices are mixed in.
void MixerAudio::PostMixHook(void* self, uint8_t* stream, int len) {
    auto* audio = static_cast<MixerAudio*>(self);
    if (audio->deviceFormat != AUDIO_F32SYS) return;
    const size_t frames = static_cast<size_t>(len) / (sizeof(float) * audio->deviceChannels);
    audio->limiter.Process(reinterpret_cast<float*>(stream), frames, audio->deviceChannels);
}

// Audio thread: reads the atomics, touches only the filter and the scratch block, never allocates.
void MixerAudio::RenderMusic(uint8_t* stream, int len) {
    callbackCount.fetch_add(1, std::memory_order_relaxed);
    const uint32_t generation = musicGeneration.load(std::memory_order_acquire);
    const bool startedTrack = generation != seenGeneration;
    if (startedTrack) {
        seenGeneration = generation;
        waitingTrack = musicTrack.load(std::memory_order_acquire);
        filter.ClearSource();
    }
    // A track asked for before it was made starts from its beginning once it is.
    if (waitingTrack != nullptr && waitingTrack->state.load(std::memory_order_acquire) == State::Ready) {
        filter.SetSource(waitingTrack->samples.data(), waitingTrack->samples.size(), waitingTrack->sampleRate,
                         musicLoop.load(std::memory_order_relaxed));
        waitingTrack = nullptr;
    }
    filter.SetPitch(musicPitch.load(std::memory_order_relaxed));
    filter.SetCutoff(musicCutoff.load(std::memory_order_relaxed));
    const float targetVolume = musicVolume.load(std::memory_order_relaxed);
    // A track starts from silence, so it takes the current volume at once: music switched off must
    // not leak its first block.
    if (startedTrack) appliedVolume = targetVolume;

    const int bytesPerSample = SDL_AUDIO_BITSIZE(deviceFormat) / 8;
    if (bytesPerSample <= 0 || !KnownFormat(deviceFormat)) return;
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
            for (int c = 0; c < deviceChannels; ++c)
                PutSample(stream, frame * deviceChannels + c, s, deviceFormat);
        }
        appliedVolume = targetVolume;
        framesLeft -= n;
    }
}

}  // namespace lf

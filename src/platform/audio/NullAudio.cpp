/*
 * Simulates playback with timers alone: a voice is busy while its remaining seconds are above
 * zero. Start sets that time, StopVoice clears it and Advance counts it down, so nothing ends by
 * itself unless Advance is called. Each request is counted, and the early ones are also recorded
 * with the music pitch in force at that moment.
 */
#include "platform/audio/NullAudio.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"

namespace lf {

// The id is the clip's index, which holds because clips are only appended. The render function is
// checked for presence but neither called nor kept. The negated comparison also turns away a NaN
// length.
int NullAudio::AddClip(ClipSource source) {
    if (!(source.seconds > 0.f) || !source.render) {
        Log::Error("Audio: clip \"" + source.name + "\" has no length or no samples");
        return -1;
    }
    clips.push_back({std::move(source.name), static_cast<double>(source.seconds)});
    return ClipCount() - 1;
}

std::string_view NullAudio::ClipName(int clipId) const {
    return ValidClip(clipId) ? std::string_view(clips[clipId].name) : std::string_view();
}

float NullAudio::ClipSeconds(int clipId) const {
    return ValidClip(clipId) ? static_cast<float>(clips[clipId].seconds) : 0.f;
}

int NullAudio::Play(int clipId, int voice, float volume, float pan) {
    return Start(clipId, voice, volume, pan, false);
}

int NullAudio::PlayLoop(int clipId, int voice, float volume, float pan) {
    return Start(clipId, voice, volume, pan, true);
}

// A request that cannot play is still recorded, with voice -1. AnyVoice takes the lowest free
// voice and gives up when all are busy, whereas a named voice is restarted even if it is playing.
int NullAudio::Start(int clipId, int voice, float volume, float pan, bool loop) {
    PlayRecord record{clipId,
                      ClipName(clipId),
                      voice,
                      -1,
                      std::clamp(volume, 0.f, 1.f),
                      std::clamp(pan, -1.f, 1.f),
                      music.pitch,
                      loop};
    if (ValidClip(clipId) && voice >= AnyVoice && voice < VoiceCount) {
        if (voice == AnyVoice) {
            for (int v = 0; v < VoiceCount && record.voice < 0; ++v) {
                if (!IsVoicePlaying(v)) record.voice = v;
            }
        } else {
            record.voice = voice;
        }
        if (record.voice >= 0) {
            // Infinity less any finite time is still infinity, so Advance never frees a looping
            // voice; it takes StopVoice, Reset or a new play on that voice.
            voiceRemaining[record.voice] =
                loop ? std::numeric_limits<double>::infinity() : clips[clipId].seconds;
        }
    }
    ++playCount;
    if (plays.size() < MaxRecords) {
        // Reserves the full limit on the first record, so later ones never move the vector's
        // contents.
        if (plays.capacity() == 0) plays.reserve(MaxRecords);
        plays.push_back(record);
    }
    return record.voice;
}

void NullAudio::Reset() {
    voiceRemaining.fill(0.0);
    musicRemaining = 0.0;
    music = MusicState{};
    ClearPlays();
}

void NullAudio::StopVoice(int voice) {
    if (voice >= 0 && voice < VoiceCount) voiceRemaining[voice] = 0.0;
}

bool NullAudio::IsVoicePlaying(int voice) const {
    return voice >= 0 && voice < VoiceCount && voiceRemaining[voice] > 0.0;
}

void NullAudio::PlayMusic(int trackClipId, bool loop) {
    if (!ValidClip(trackClipId)) {
        StopMusic();
        return;
    }
    music.clipId = trackClipId;
    music.clipName = clips[trackClipId].name;
    music.loop = loop;
    music.playing = true;
    ++music.starts;
    musicRemaining = clips[trackClipId].seconds;
}

// The clip id and name stay, so MusicClip() still reports the last track after it has stopped.
void NullAudio::StopMusic() {
    music.playing = false;
    musicRemaining = 0.0;
}

void NullAudio::SetMusicVolume(float volume) {
    music.volume = std::clamp(volume, 0.f, 1.f);
}

void NullAudio::SetMusicPitch(float pitch) {
    music.pitch = std::clamp(pitch, 0.05f, 4.f);
}

void NullAudio::SetMusicLowPass(float cutoffHz) {
    music.lowPassHz = std::clamp(cutoffHz, 20.f, OpenCutoffHz);
}

void NullAudio::Advance(double seconds) {
    if (seconds <= 0.0) return;
    // Voices run at plain simulated time; the music pitch does not stretch them.
    for (double& remaining : voiceRemaining) remaining = std::max(0.0, remaining - seconds);
    if (music.playing && !music.loop) {
        // Music runs at its pitch, so slow motion stretches a one-shot track.
        musicRemaining -= seconds * music.pitch;
        if (musicRemaining <= 0.0) StopMusic();
    }
}

}  // namespace lf

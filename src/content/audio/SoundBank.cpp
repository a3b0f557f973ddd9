/*
 * Registers the synthesised clips with an audio back end and keeps the ids it returns, grouped by
 * key. Load fills the map that the lookups read, so before it runs a lookup finds no clip.
 */
#include "content/audio/SoundBank.h"

#include "content/audio/MusicSynth.h"
#include "content/audio/SoundSynth.h"
#include "platform/audio/AudioBackend.h"

namespace lf {

int SoundBank::Load(AudioBackend& audio) {
    int loaded = 0;
    for (const std::string& key : SoundSynth::Keys()) {
        // The entry exists before a clip is accepted, so a key whose clips are refused still
        // counts in KeyCount.
        Entry& entry = entries[key];
        for (const SynthClip& clip : SoundSynth::Clips(key)) {
            ClipSource source;
            source.name = clip.name;
            source.seconds = clip.seconds;
            source.music = clip.music;
            source.musicRate = clip.music ? MusicSynth::SampleRate : 0;
            // The name is captured by value: clip is gone after this loop, while the back end may
            // render later.
            source.render = [name = clip.name](int sampleRate) {
                return SoundSynth::Render(name, sampleRate);
            };
            const int id = audio.AddClip(std::move(source));
            if (id < 0) continue;
            entry.clips.push_back(id);
            entry.loop = clip.loop;
            ++loaded;
        }
    }
    return loaded;
}

std::span<const int> SoundBank::Clips(std::string_view key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? std::span<const int>() : std::span<const int>(it->second.clips);
}

int SoundBank::Clip(std::string_view key) const {
    const std::span<const int> clips = Clips(key);
    return clips.empty() ? -1 : clips.front();
}

bool SoundBank::IsLoop(std::string_view key) const {
    const auto it = entries.find(key);
    return it != entries.end() && it->second.loop;
}

}  // namespace lf

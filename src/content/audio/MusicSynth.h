#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// The looping music: one short procedural track per location ("KZmusic1" .. "KZmusic5") and a boss
// track ("KZmusicBoss"), each 8-16 s of drums, bass, chords and a lead in its own key and tempo.
class MusicSynth {
public:
    // The tracks are made at this rate whatever the device's: the music filter resamples them anyway,
    // to follow slow motion, and a higher rate would only cost memory.
    static constexpr int SampleRate = 32000;

    static const std::vector<std::string>& Keys();
    // The key of a location's track; location 1..5, anything else gets the first.
    static std::string LocationKey(int location);
    static constexpr const char* BossKey = "KZmusicBoss";
    // Length of a track; 0 for an unknown key.
    static float Seconds(std::string_view key);
    // The looping track's mono samples; empty for an unknown key. Safe to call from any thread.
    static std::vector<float> Render(std::string_view key, int sampleRate = SampleRate);
};

}  // namespace lf

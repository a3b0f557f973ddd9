#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/SynthClip.h"

namespace lf {

// The looping music: one short procedural track per location ("KZmusic1" .. "KZmusic5") and a boss
// track ("KZmusicBoss"), each 8-16 s of drums, bass, chords and a lead in its own key and tempo.
class MusicSynth {
public:
    static constexpr int SampleRate = 32000;

    static const std::vector<std::string>& Keys();
    // The key of a location's track; location 1..5, anything else gets the first.
    static std::string LocationKey(int location);
    static constexpr const char* BossKey = "KZmusicBoss";
    // An empty clip for an unknown key.
    static SynthClip Render(std::string_view key);
};

}  // namespace lf

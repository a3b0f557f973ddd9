#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/SynthClip.h"

namespace lf {

// Makes the game's sound clips, by key, at the rate they are played at. Effects are small recipes
// of tones and noise; the music comes from MusicSynth. Every clip is deterministic, and a clip's
// length is known without making it.
class SoundSynth {
public:
    // Slow-motion variants (keys ending in S) are the normal clip played at this speed.
    static constexpr float SlowMotionSpeed = 0.65f;
    // Stepped sound of the combo counter: one clip per step, named "PsCombo1" ...
    static constexpr const char* ComboKey = "PsCombo";
    static constexpr int ComboSteps = 5;
    static constexpr float ComboSeconds = 0.22f;

    // Every key the game plays, music last.
    static const std::vector<std::string>& Keys();
    static bool IsMusicKey(std::string_view key);
    // The clips of a key: ComboSteps for ComboKey, one for any other; empty for an unknown key.
    static std::vector<SynthClip> Clips(std::string_view key);
    // Mono samples in [-1, 1] of the clip with this name at `sampleRate`; empty for an unknown name.
    // Safe to call from any thread.
    static std::vector<float> Render(std::string_view clipName, int sampleRate);
};

}  // namespace lf

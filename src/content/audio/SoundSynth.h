#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/SynthClip.h"

namespace lf {

// Makes the game's sound clips at start-up, by key. Effects are small recipes of tones and noise;
// the music comes from MusicSynth. Every clip is deterministic.
class SoundSynth {
public:
    static constexpr int EffectRate = 44100;
    // Slow-motion variants (keys ending in S) are the normal clip played at this speed.
    static constexpr float SlowMotionSpeed = 0.65f;
    // Stepped sound of the combo counter: one clip per step.
    static constexpr const char* ComboKey = "PsCombo";
    static constexpr int ComboSteps = 5;

    // Every key the game plays, music last.
    static const std::vector<std::string>& Keys();
    static bool IsMusicKey(std::string_view key);
    // The clips of a key: ComboSteps for ComboKey, one for any other; empty for an unknown key.
    static std::vector<SynthClip> Render(std::string_view key);
};

}  // namespace lf

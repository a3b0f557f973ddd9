#pragma once
#include <string>

namespace lf {

// One clip the game plays, described before any sample of it is made.
struct SynthClip {
    std::string name;  // the key, or the combo key with its step
    float seconds = 0.f;
    bool loop = false;
    bool music = false;
};

}  // namespace lf

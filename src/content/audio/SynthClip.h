#pragma once
#include <string>
#include <vector>

namespace lf {

// One synthesised clip: mono float samples ready for AudioBackend::LoadClip.
struct SynthClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;
    bool loop = false;
};

}  // namespace lf

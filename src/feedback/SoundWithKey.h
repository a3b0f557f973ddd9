#pragma once
#include <string>
#include <vector>

namespace lf {

// One entry of the sound table: a key, the range its volume is drawn from, and the clips
// (audio back end clip ids) one of which plays each time.
struct SoundWithKey {
    std::string key;
    float volumeMin = 1.f;
    float volumeMax = 1.f;
    std::vector<int> clips;
};

}  // namespace lf

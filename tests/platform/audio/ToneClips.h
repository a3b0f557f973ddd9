#pragma once
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace lf {

inline std::vector<float> Sine(float hz, int sampleRate, float seconds, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<size_t>(sampleRate * seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] =
            amplitude * std::sin(2.f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / sampleRate);
    return s;
}

// A sine effect made at whatever rate the back end asks for.
inline ClipSource ToneEffect(std::string name, float seconds, float hz = 440.f, float amplitude = 0.4f) {
    ClipSource source{std::move(name), seconds, false, 0, {}};
    source.render = [=](int rate) { return Sine(hz, rate, seconds, amplitude); };
    return source;
}

// A sine music track made at its own rate.
inline ClipSource ToneTrack(std::string name, float seconds, int rate, float hz = 440.f,
                            float amplitude = 0.5f) {
    ClipSource source{std::move(name), seconds, true, rate, {}};
    source.render = [=](int asked) { return Sine(hz, asked, seconds, amplitude); };
    return source;
}

}  // namespace lf

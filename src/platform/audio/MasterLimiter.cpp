/*
 * Scales each frame by one gain shared by all channels, which keeps their balance, and carries
 * that gain over between Process calls.
 */
#include "platform/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace lf {

MasterLimiter::MasterLimiter(int rate, float ceilingLevel, float releaseTime)
    : sampleRate(rate > 0 ? rate : 48000),
      ceiling(ceilingLevel > 0.f ? ceilingLevel : DefaultCeiling),
      releaseSeconds(releaseTime > 0.f ? releaseTime : DefaultReleaseSeconds) {
    UpdateRelease();
}

void MasterLimiter::SetSampleRate(int hz) {
    if (hz <= 0) return;
    sampleRate = hz;
    UpdateRelease();
}

void MasterLimiter::UpdateRelease() {
    // Exponential recovery: 0.15 s at 48000 Hz is 7200 frames, after which about 63% of the way
    // back to 1 is done.
    release = 1.f - std::exp(-1.f / (releaseSeconds * static_cast<float>(sampleRate)));
}

void MasterLimiter::Process(float* samples, size_t frames, int channels) {
    if (channels <= 0) return;
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<size_t>(channels);
        float peak = 0.f;
        bool broken = false;
        for (int c = 0; c < channels; ++c) {
            broken |= !std::isfinite(frame[c]);
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // A NaN would stick in the gain for good; such a frame goes out silent instead.
        if (broken) {
            for (int c = 0; c < channels; ++c) frame[c] = 0.f;
            continue;
        }
        gain += (1.f - gain) * release;
        // Tested after the recovery step, so recovering cannot lift a peak over the ceiling: a
        // peak of 1.782 with ceiling 0.891 sets the gain to 0.5. A silent frame never gets to the
        // division.
        if (peak * gain > ceiling) gain = ceiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= gain;
    }
}

}  // namespace lf

#pragma once
#include <cstddef>

namespace lf {

// The last stage of the mix: a peak limiter that keeps every sample at or below its ceiling. The
// gain drops at once to what the loudest channel of a frame needs and recovers smoothly, so a
// stack of loud voices is turned down instead of clipped. Works on interleaved float frames in
// place; runs on the audio thread and never allocates.
class MasterLimiter {
public:
    // -1 dBFS: room for the device's own conversion.
    static constexpr float DefaultCeiling = 0.891f;
    static constexpr float DefaultReleaseSeconds = 0.15f;

    explicit MasterLimiter(int sampleRate = 48000, float ceiling = DefaultCeiling,
                           float releaseSeconds = DefaultReleaseSeconds);

    void SetSampleRate(int hz);
    float Ceiling() const { return ceiling; }
    // The gain applied to the last frame: 1 when the limiter is not acting.
    float Gain() const { return gain; }
    void Process(float* samples, size_t frames, int channels);

private:
    void UpdateRelease();

    int sampleRate;
    float ceiling;
    float releaseSeconds;
    float release = 0.f;  // share of the way back to 1 recovered per frame
    float gain = 1.f;
};

}  // namespace lf

#pragma once
#include <cstddef>

namespace lf {

// The music's DSP: a variable-rate resampler (pitch and source-to-device rate in one step) followed
// by a biquad low-pass. Works on plain float buffers, so it runs the same on the audio thread and in
// tests. Never allocates; the source samples belong to the caller and must outlive playback.
class MusicFilter {
public:
    static constexpr float OpenCutoffHz = 22000.f;
    static constexpr float MinCutoffHz = 20.f;
    static constexpr float MinPitch = 0.05f;
    static constexpr float MaxPitch = 4.f;

    explicit MusicFilter(int outputRate = 48000);

    void SetOutputRate(int hz);
    int OutputRate() const { return outputRate; }

    // Starts the track from its first sample with a fresh filter state.
    void SetSource(const float* samples, size_t count, int sampleRate, bool loop);
    void ClearSource();
    // False when there is no track or a one-shot track has run out.
    bool HasSource() const { return source != nullptr; }
    double Position() const { return position; }

    void SetPitch(float pitch);
    float Pitch() const { return pitch; }
    // At OpenCutoffHz and above the signal passes untouched.
    void SetCutoff(float hz);
    float Cutoff() const { return cutoff; }

    // Writes `frames` mono samples; silence where there is no track. Returns the frames taken from the
    // track (less than `frames` when a one-shot track ends inside the block).
    size_t Render(float* out, size_t frames);

private:
    float SampleAt(long index) const;
    void UpdateCoefficients();

    const float* source = nullptr;
    size_t count = 0;
    int sourceRate = 48000;
    bool loop = false;
    double position = 0.0;

    int outputRate;
    float pitch = 1.f;
    float cutoff = OpenCutoffHz;
    bool coefficientsDirty = true;
    bool bypass = true;
    // Direct form I keeps steady when the cutoff moves every block.
    float b0 = 1.f, b1 = 0.f, b2 = 0.f, a1 = 0.f, a2 = 0.f;
    float x1 = 0.f, x2 = 0.f, y1 = 0.f, y2 = 0.f;
};

}  // namespace lf

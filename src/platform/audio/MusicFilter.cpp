/*
 * Resamples a mono float track by cubic interpolation and passes the result through a second-order
 * low-pass, one output sample at a time. The setters store state and Render does the work,
 * carrying the read position and the filter's last two inputs and outputs from block to block.
 * Changes of cutoff or output rate raise a dirty flag, so the coefficients are computed at most
 * once per Render call. No lock guards this state, so setters must not run while Render does.
 */
#include "platform/audio/MusicFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lf {

MusicFilter::MusicFilter(int outputRate) : outputRate(outputRate > 0 ? outputRate : 48000) {}

void MusicFilter::SetOutputRate(int hz) {
    if (hz <= 0 || hz == outputRate) return;
    outputRate = hz;
    coefficientsDirty = true;
}

void MusicFilter::SetSource(const float* samples, size_t sampleCount, int sampleRate, bool looping) {
    if (samples == nullptr || sampleCount == 0 || sampleRate <= 0) {
        ClearSource();
        return;
    }
    source = samples;
    count = sampleCount;
    sourceRate = sampleRate;
    loop = looping;
    position = 0.0;
    x1 = x2 = y1 = y2 = 0.f;
}

// Leaves the filter history alone, so a track that ends rings out through the low-pass instead of
// being cut off.
void MusicFilter::ClearSource() {
    source = nullptr;
    count = 0;
    position = 0.0;
}

void MusicFilter::SetPitch(float p) {
    if (!(p == p)) return;  // NaN
    pitch = std::clamp(p, MinPitch, MaxPitch);
}

void MusicFilter::SetCutoff(float hz) {
    if (!(hz == hz)) return;
    hz = std::clamp(hz, MinCutoffHz, OpenCutoffHz);
    if (hz == cutoff) return;
    cutoff = hz;
    coefficientsDirty = true;
}

void MusicFilter::UpdateCoefficients() {
    coefficientsDirty = false;
    bypass = cutoff >= OpenCutoffHz;
    // Near Nyquist the biquad degenerates; just below it the response is flat enough.
    const double fc = std::min<double>(cutoff, 0.45 * outputRate);
    // At 48000 Hz output, an open cutoff of 22000 Hz is held to 0.45 * 48000 = 21600 Hz here.
    const double w0 = 2.0 * std::numbers::pi * fc / outputRate;
    const double cosW = std::cos(w0);
    constexpr double q = 1.0 / std::numbers::sqrt2;  // Butterworth: no resonant bump
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    // Dividing all five by a0 lets Render skip that term; the gain at 0 Hz comes out as exactly 1
    // in theory, so bass keeps its level at every cutoff.
    b0 = static_cast<float>((1.0 - cosW) / 2.0 / a0);
    b1 = static_cast<float>((1.0 - cosW) / a0);
    b2 = b0;
    a1 = static_cast<float>(-2.0 * cosW / a0);
    a2 = static_cast<float>((1.0 - alpha) / a0);
}

// A loop wraps, so the seam blends the last samples with the first; a one-shot reads as silence
// beyond either end. The while loops also cover tracks shorter than the four-point window.
float MusicFilter::SampleAt(long index) const {
    const long n = static_cast<long>(count);
    if (loop) {
        // Neighbours of a wrapped position are at most a few samples outside the track.
        while (index < 0) index += n;
        while (index >= n) index -= n;
        return source[index];
    }
    return (index >= 0 && index < n) ? source[index] : 0.f;
}

size_t MusicFilter::Render(float* out, size_t frames) {
    if (coefficientsDirty) UpdateCoefficients();
    // Source samples per output frame: 44100 Hz into 48000 Hz at pitch 1 gives 0.91875, and pitch
    // 0.5 halves that.
    const double step = static_cast<double>(sourceRate) / outputRate * pitch;
    size_t produced = 0;
    for (size_t i = 0; i < frames; ++i) {
        float x = 0.f;
        if (source != nullptr) {
            if (!loop && position >= static_cast<double>(count)) {
                ClearSource();
            } else {
                // 4-point cubic Hermite: cheap and free of the dull top end of linear interpolation.
                const long i0 = static_cast<long>(position);
                const float t = static_cast<float>(position - i0);
                const float ym1 = SampleAt(i0 - 1), y0 = SampleAt(i0), yp1 = SampleAt(i0 + 1),
                            yp2 = SampleAt(i0 + 2);
                // The curve gives y0 at t = 0 and yp1 at t = 1, so neighbouring segments meet
                // without a step.
                const float c1 = 0.5f * (yp1 - ym1);
                const float c2 = ym1 - 2.5f * y0 + 2.f * yp1 - 0.5f * yp2;
                const float c3 = 0.5f * (yp2 - ym1) + 1.5f * (y0 - yp1);
                x = ((c3 * t + c2) * t + c1) * t + y0;
                position += step;
                // Subtracting keeps the fraction, where a reset to 0 would shift the loop: with
                // 100 samples, 100.25 becomes 0.25.
                if (loop && position >= static_cast<double>(count)) position -= static_cast<double>(count);
                ++produced;
            }
        }
        // The filter keeps running while bypassed so that closing it again does not click.
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        if (std::fabs(y) < 1e-20f) y = 0.f;  // no denormals on the audio thread
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out[i] = bypass ? x : y;
    }
    return produced;
}

}  // namespace lf

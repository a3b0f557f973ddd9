#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lf {

enum class SynthWave { Sine, Triangle, Saw, Square };

// A mono float buffer with the drawing operations of a small synth: tones with glides and
// envelopes, filtered noise, one-pole filters, drive and normalising. A looping buffer wraps
// everything written past its end to the start, so tails cross the seam without a click.
class SynthBuffer {
public:
    // Envelope: linear attack, full level for `hold`, then an exponential decay that reaches
    // -60 dB after `decay` seconds, where the sound ends.
    struct Tone {
        SynthWave wave = SynthWave::Sine;
        float start = 0.f;
        float attack = 0.002f;
        float hold = 0.f;
        float decay = 0.2f;
        float hz = 440.f;
        float hzEnd = 0.f;  // 0: no glide; otherwise an exponential glide over the whole sound
        float gain = 0.5f;
        float vibratoHz = 0.f;
        float vibratoDepth = 0.f;  // fraction of the frequency
        float lowPassHz = 0.f;     // 0: off; a one-pole on this voice alone
        float pulseWidth = 0.5f;   // square only
    };
    struct Noise {
        float start = 0.f;
        float attack = 0.001f;
        float hold = 0.f;
        float decay = 0.2f;
        float gain = 0.5f;
        float lowPassHz = 0.f;     // 0: off
        float lowPassHzEnd = 0.f;  // 0: fixed cutoff; otherwise an exponential sweep
        float highPassHz = 0.f;    // 0: off
        float crackle = 0.f;       // 0..1: gates the noise into sparse bursts (sparks, arcs)
    };

    SynthBuffer(float seconds, int sampleRate, bool loop = false, uint32_t seed = 1);

    void AddTone(const Tone& tone);
    void AddNoise(const Noise& noise);
    // Mixes another buffer in at a time offset (drum hits on a pattern).
    void Mix(const SynthBuffer& other, float start, float gain);

    void LowPass(float hz);
    void HighPass(float hz);
    // Soft saturation; louder `amount` means more grit.
    void Drive(float amount);
    // Scales so the loudest sample is at `peak`; a silent buffer stays silent.
    void Normalize(float peak);
    // Short fades against clicks at the ends of one-shot clips.
    void FadeEdges(float inSeconds, float outSeconds);
    // Playing this buffer slower: longer and lower, as a slow-motion variant.
    SynthBuffer Slowed(float speed) const;

    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }
    int SampleRate() const { return rate; }
    float Seconds() const { return static_cast<float>(samples.size()) / rate; }

private:
    float NextNoise();
    struct Cursor;
    template <SynthWave W>
    void AddToneAs(const Tone& tone);
    size_t Index(long i) const;

    std::vector<float> samples;
    int rate;
    bool loop;
    uint32_t noiseState;
};

}  // namespace lf

/*
 * Builds a mono sound by adding enveloped oscillators and filtered noise into one sample array,
 * then shaping the result. AddTone, AddNoise and Mix add to what is there through a Cursor, which
 * wraps in a looping buffer and otherwise skips positions outside it. The filters, Drive,
 * Normalize and FadeEdges rewrite the array in place, so they affect just the layers added before
 * them. The noise generator's state carries over from one AddNoise to the next, so reordering
 * those calls changes the samples.
 */
#include "content/audio/SynthBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lf {

namespace {

constexpr int SineTableSize = 4096;

// std::sin per sample would dominate start-up; a table with linear interpolation is plenty here.
const std::array<float, SineTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SineTableSize + 1> t{};
        // The loop includes the last index, one past a full turn, so interpolation can read entry
        // i + 1 without wrapping.
        for (int i = 0; i <= SineTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / SineTableSize));
        }
        return t;
    }();
    return table;
}

inline float TableSine(const std::array<float, SineTableSize + 1>& table, float phase) {
    // Phase counts turns and must stay in [0, 1): 0.25 lands on entry 1024, the crest.
    const float at = phase * SineTableSize;
    const int i = static_cast<int>(at);
    const float f = at - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Band-limits the steps of saw and square waves, so high notes do not alias into noise.
inline float PolyBlep(float t, float dt) {
    // t is the phase since the step and dt the phase per sample. The correction is zero except
    // within one sample on either side of the step, and it needs dt below 0.5 so that the two
    // sides do not overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

inline float OnePoleCoefficient(float hz, int rate) {
    const float w = 2.f * std::numbers::pi_v<float> * hz / static_cast<float>(rate);
    // Runs from 0, which lets nothing through, towards 1, which follows the input exactly. A
    // cutoff where w is 1 gives 0.5.
    return std::clamp(w / (1.f + w), 0.f, 1.f);
}

struct EnvelopeRun {
    long attackEnd, holdEnd, total;
    float decayStep = 1.f;
    // A zero attack starts at full level and a zero decay stops dead: together they make a steady
    // tone that fills a loop without a seam.
    EnvelopeRun(float attack, float hold, float decay, int rate) {
        attackEnd = std::max(0L, std::lround(attack * rate));
        holdEnd = attackEnd + std::max(0L, std::lround(hold * rate));
        const long decayN = decay > 0.f ? std::max(1L, std::lround(decay * rate)) : 0L;
        // At least one sample, because the glides divide by the total.
        total = std::max(1L, holdEnd + decayN);
        // The factor that takes the level down to a thousandth over the decay, at which point the
        // tone stops.
        if (decayN > 0) decayStep = std::exp(std::log(0.001f) / static_cast<float>(decayN));
    }
    float Next(long i, float& level) const {
        // Call with i counting up from 0 and the same level variable: the decay multiplies the
        // previous value instead of computing it from i.
        if (i < attackEnd) {
            level = static_cast<float>(i + 1) / static_cast<float>(attackEnd);
        } else if (i < holdEnd) {
            level = 1.f;
        } else {
            level *= decayStep;
        }
        return level;
    }
};

}  // namespace

SynthBuffer::SynthBuffer(float seconds, int sampleRate, bool looping, uint32_t seed)
    : samples(static_cast<size_t>(std::max(1L, std::lround(seconds * sampleRate))), 0.f),
      rate(sampleRate),
      loop(looping),
      noiseState(seed == 0 ? 0x9E3779B9u : seed) {}

float SynthBuffer::NextNoise() {
    // A xorshift step. It can never leave zero, which is why the constructor replaces a zero seed.
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<float>(noiseState) * (2.f / 4294967296.f) - 1.f;
}

// Walks output positions one sample at a time, wrapping in a loop without a division per sample.
struct SynthBuffer::Cursor {
    long at;
    long size;
    bool loop;
    Cursor(const SynthBuffer& b, long first)
        : at(first), size(static_cast<long>(b.samples.size())), loop(b.loop) {
        // Wrapping the start once means Advance needs to check for just the end.
        if (loop) at = static_cast<long>(b.Index(first));
    }
    bool Valid() const { return loop || (at >= 0 && at < size); }
    void Advance() {
        if (++at == size && loop) at = 0;
    }
};

size_t SynthBuffer::Index(long i) const {
    const long n = static_cast<long>(samples.size());
    if (!loop) return static_cast<size_t>(i);
    // The remainder of a negative number is negative in C++, hence the correction below: with 100
    // samples, -3 becomes 97.
    i %= n;
    return static_cast<size_t>(i < 0 ? i + n : i);
}

void SynthBuffer::AddTone(const Tone& tone) {
    // One loop per wave keeps the wave switch out of the per-sample path.
    switch (tone.wave) {
        case SynthWave::Sine:
            AddToneAs<SynthWave::Sine>(tone);
            break;
        case SynthWave::Triangle:
            AddToneAs<SynthWave::Triangle>(tone);
            break;
        case SynthWave::Saw:
            AddToneAs<SynthWave::Saw>(tone);
            break;
        case SynthWave::Square:
            AddToneAs<SynthWave::Square>(tone);
            break;
    }
}

template <SynthWave W>
void SynthBuffer::AddToneAs(const Tone& tone) {
    const auto& table = SineTable();
    const EnvelopeRun env(tone.attack, tone.hold, tone.decay, rate);
    const long first = std::lround(tone.start * rate);
    const float invRate = 1.f / static_cast<float>(rate);
    float hz = tone.hz;
    // A constant ratio per sample makes the glide even in musical terms: from 100 to 400 Hz, the
    // halfway point is 200 Hz. An end pitch of 0 means no glide.
    const float glide = tone.hzEnd > 0.f ? std::pow(tone.hzEnd / tone.hz, 1.f / env.total) : 1.f;
    const float lp = tone.lowPassHz > 0.f ? OnePoleCoefficient(tone.lowPassHz, rate) : 1.f;
    const float vibStep = tone.vibratoHz * invRate;
    const float pw = tone.pulseWidth;
    float phase = 0.f, vibPhase = 0.f, level = 0.f, filtered = 0.f;
    auto oscillate = [&](float f) {
        // The cap keeps the pitch under half the sample rate, keeps PolyBlep's two sides apart and
        // lets one subtraction wrap the phase.
        const float dt = std::min(f * invRate, 0.49f);
        float s = 0.f;
        if constexpr (W == SynthWave::Sine) {
            s = TableSine(table, phase);
        } else if constexpr (W == SynthWave::Triangle) {
            s = 4.f * std::fabs(phase - 0.5f) - 1.f;
        } else if constexpr (W == SynthWave::Saw) {
            s = 2.f * phase - 1.f - PolyBlep(phase, dt);
        } else {
            // The phase counted from the falling edge: with a width of 0.25 it is 0 when phase
            // reaches 0.25. The rising edge at phase 0 is corrected with a plus, the falling one
            // with a minus.
            float shifted = phase + 1.f - pw;
            if (shifted >= 1.f) shifted -= 1.f;
            s = (phase < pw ? 1.f : -1.f) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
        }
        phase += dt;
        if (phase >= 1.f) phase -= 1.f;
        filtered += lp * (s - filtered);
        return filtered;
    };
    // A tone that starts at full level (a loop's steady layer) must start with its filter settled,
    // or the loop's first samples differ from its last. Run it in ahead of time, ending at phase 0.
    if (tone.attack <= 0.f && tone.lowPassHz > 0.f) {
        const long preroll = rate / 20;
        // Starts at the phase from which the run-in ends on 0. At 48000 Hz, 55 Hz makes 2.75
        // cycles in 2400 samples, so it starts at 0.25.
        phase = 1.f - std::fmod(static_cast<float>(preroll) * hz * invRate, 1.f);
        if (phase >= 1.f) phase -= 1.f;
        for (long i = 0; i < preroll; ++i) oscillate(hz);
    }
    const bool vibrato = tone.vibratoDepth > 0.f;
    Cursor cursor(*this, first);
    for (long i = 0; i < env.total; ++i, hz *= glide) {
        const float amp = env.Next(i, level) * tone.gain;
        float f = hz;
        if (vibrato) {
            f *= 1.f + tone.vibratoDepth * TableSine(table, vibPhase);
            vibPhase += vibStep;
            if (vibPhase >= 1.f) vibPhase -= 1.f;
        }
        // The oscillator also runs for positions outside the buffer, so a tone that begins before
        // it enters with the right phase and pitch.
        const float out = oscillate(f);
        if (cursor.Valid()) samples[cursor.at] += out * amp;
        cursor.Advance();
    }
}

void SynthBuffer::AddNoise(const Noise& noise) {
    const EnvelopeRun env(noise.attack, noise.hold, noise.decay, rate);
    const long first = std::lround(noise.start * rate);
    float lpHz = noise.lowPassHz;
    const bool sweep = noise.lowPassHz > 0.f && noise.lowPassHzEnd > 0.f;
    const float sweepStep = sweep ? std::pow(noise.lowPassHzEnd / noise.lowPassHz, 1.f / env.total) : 1.f;
    // The cutoff is updated every 16 samples to save work, so it takes 16 steps at once.
    const float sweepEvery16 = std::pow(sweepStep, 16.f);
    float lp = noise.lowPassHz > 0.f ? OnePoleCoefficient(lpHz, rate) : 1.f;
    const float hp = noise.highPassHz > 0.f ? OnePoleCoefficient(noise.highPassHz, rate) : 0.f;
    // Bursts of 1-6 ms start at random; crackle 1 gives a dense spitting arc.
    const float burstChance = noise.crackle * 0.004f;
    long burstLeft = 0;
    float level = 0.f, low = 0.f, bass = 0.f;
    if (noise.attack <= 0.f) {
        // Settle the filters first, as for steady tones.
        for (int i = 0; i < rate / 20; ++i) {
            low += lp * (NextNoise() - low);
            bass += hp * (low - bass);
        }
    }
    Cursor cursor(*this, first);
    for (long i = 0; i < env.total; ++i) {
        if (sweep && (i & 15) == 0) {
            lpHz *= sweepEvery16;
            lp = OnePoleCoefficient(lpHz, rate);
        }
        float s = NextNoise();
        low += lp * (s - low);
        s = low;
        if (hp > 0.f) {
            // The high-pass is the signal minus its own low-passed copy.
            bass += hp * (s - bass);
            s -= bass;
        }
        if (noise.crackle > 0.f) {
            if (burstLeft > 0) {
                --burstLeft;
            } else {
                // The gate comes after the filters, which keep running while it is shut, so a
                // burst opens on settled noise.
                s = 0.f;
                if ((NextNoise() * 0.5f + 0.5f) < burstChance) {
                    // Between 1 and 6 ms: 48 to 288 samples at 48000 Hz.
                    burstLeft = static_cast<long>((0.001f + 0.005f * (NextNoise() * 0.5f + 0.5f)) * rate);
                }
            }
        }
        const float amp = env.Next(i, level) * noise.gain;
        if (cursor.Valid()) samples[cursor.at] += s * amp;
        cursor.Advance();
    }
}

void SynthBuffer::Mix(const SynthBuffer& other, float start, float gain) {
    const long first = std::lround(start * rate);
    const long n = static_cast<long>(other.samples.size());
    Cursor cursor(*this, first);
    for (long i = 0; i < n; ++i, cursor.Advance()) {
        // Samples are taken one for one, so both buffers need the same rate.
        if (cursor.Valid()) samples[cursor.at] += other.samples[i] * gain;
    }
}

void SynthBuffer::LowPass(float hz) {
    const float a = OnePoleCoefficient(hz, rate);
    // In a loop the sample before the first is the last, so the filter starts from there.
    float y = loop ? samples.back() : 0.f;
    for (float& s : samples) {
        y += a * (s - y);
        s = y;
    }
}

void SynthBuffer::HighPass(float hz) {
    const float a = OnePoleCoefficient(hz, rate);
    float low = 0.f;
    for (float& s : samples) {
        low += a * (s - low);
        s -= low;
    }
}

void SynthBuffer::Drive(float amount) {
    // Full scale stays at 1 while quiet samples rise: with an amount of 2, 0.1 becomes 0.3 / 1.2 =
    // 0.25.
    for (float& s : samples) s = s * (1.f + amount) / (1.f + amount * std::fabs(s));
}

void SynthBuffer::Normalize(float peak) {
    float loudest = 0.f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silence is left as it is, since there is no peak to divide by.
    if (loudest <= 1e-9f) return;
    const float k = peak / loudest;
    for (float& s : samples) s *= k;
}

void SynthBuffer::FadeEdges(float inSeconds, float outSeconds) {
    const size_t n = samples.size();
    // Fades longer than the buffer are cut to its length, and a zero fade skips its loop and the
    // division in it.
    const size_t in = std::min(n, static_cast<size_t>(inSeconds * rate));
    const size_t out = std::min(n, static_cast<size_t>(outSeconds * rate));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

SynthBuffer SynthBuffer::Slowed(float speed) const {
    SynthBuffer slow(Seconds() / speed, rate, loop, noiseState);
    const long n = static_cast<long>(samples.size());
    auto at = [&](long i) { return (i >= 0 && i < n) ? samples[i] : 0.f; };
    for (size_t i = 0; i < slow.samples.size(); ++i) {
        // Computed from i each time, so no rounding error builds up. At speed 0.65, output sample
        // 3 reads position 1.95: 0.95 of the way from sample 1 to 2.
        const double pos = static_cast<double>(i) * speed;
        const long i0 = static_cast<long>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(i0));
        const float ym1 = at(i0 - 1), y0 = at(i0), yp1 = at(i0 + 1), yp2 = at(i0 + 2);
        // Catmull-Rom coefficients: the curve passes through y0 at t = 0 and yp1 at t = 1, with
        // the outer two samples setting its slope, which is smoother than straight lines.
        const float c1 = 0.5f * (yp1 - ym1);
        const float c2 = ym1 - 2.5f * y0 + 2.f * yp1 - 0.5f * yp2;
        const float c3 = 0.5f * (yp2 - ym1) + 1.5f * (y0 - yp1);
        slow.samples[i] = ((c3 * t + c2) * t + c1) * t + y0;
    }
    return slow;
}

}  // namespace lf

#include "content/audio/MusicSynth.h"

#include <array>
#include <cmath>

#include "content/audio/SynthBuffer.h"

namespace lf {

namespace {

// One bar is 16 steps; pattern strings are read a bar at a time and repeat.
struct Style {
    const char* key;
    float bpm;
    int bars;
    int rootNote;               // MIDI note of the bass root
    std::array<int, 7> scale;   // semitones above the root
    std::array<int, 4> chords;  // scale degree of each bar's chord, repeating
    const char* kick;
    const char* snare;
    const char* hat;
    const char* bass;  // '0' root, '1' third, '2' fifth, '8' octave, '.' rest
    const char* lead;  // 'x' a note, '.' rest
    SynthWave bassWave;
    SynthWave padWave;
    SynthWave leadWave;
    float leadCutoff;
    unsigned seed;
};

// clang-format off
const Style styles[] = {
    // Desert canyon: phrygian dominant, a snake-charmer lead.
    {"KZmusic1", 112.f, 4, 45, {0, 1, 4, 5, 7, 8, 10}, {0, 1, 0, 6},
     "x.....x...x.....", "....x.......x...", "..x...x...x...x.", "0..0..2.0..0..8.", "x.x...x.xx..x...",
     SynthWave::Saw, SynthWave::Triangle, SynthWave::Square, 3000.f, 101},
    // Wasteland: slow and heavy, minor.
    {"KZmusic2", 96.f, 4, 40, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 3, 4},
     "x.......x.x.....", "........x.......", "x.x.x.x.x.x.x.x.", "0.......0.0.2...", "x.....x.....x...",
     SynthWave::Square, SynthWave::Saw, SynthWave::Saw, 1500.f, 202},
    // City highway at dusk: driving eighths, arpeggios.
    {"KZmusic3", 122.f, 8, 36, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 2, 6},
     "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "0808080808080808", "x.xxx.xxx.xxx.xx",
     SynthWave::Saw, SynthWave::Saw, SynthWave::Square, 4000.f, 303},
    // Snowy pass: dorian, bells over soft triangles.
    {"KZmusic4", 100.f, 4, 38, {0, 2, 3, 5, 7, 9, 10}, {0, 3, 0, 4},
     "x.........x.....", "....x.......x...", "x...x...x...x...", "0...2...0...1...", "x..x..x...x..x..",
     SynthWave::Triangle, SynthWave::Triangle, SynthWave::Sine, 6000.f, 404},
    // Green forest road: bright major, bouncy.
    {"KZmusic5", 132.f, 8, 43, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 5, 3},
     "x...x...x...x...", "....x.......x..x", "xxxxxxxxxxxxxxxx", "0.2.0.2.1.2.0.8.", "x.x.x...x.xx....",
     SynthWave::Square, SynthWave::Triangle, SynthWave::Triangle, 5000.f, 505},
    // Boss: fast phrygian sixteenths.
    {"KZmusicBoss", 140.f, 8, 42, {0, 1, 3, 5, 7, 8, 10}, {0, 1, 0, 6},
     "x.x.x...x.x.x..x", "....x.......x...", "x.xxx.xxx.xxx.xx", "0000800000008000", "xx.xx.x.xx.xx.x.",
     SynthWave::Saw, SynthWave::Saw, SynthWave::Saw, 2500.f, 606},
};
// clang-format on

float NoteHz(int midi) {
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// Semitones of scale degree `degree` (may run past an octave).
int DegreeSemitones(const Style& s, int degree) {
    return s.scale[degree % 7] + 12 * (degree / 7);
}

// Chord tone k (0 root, 1 third, 2 fifth) of the chord built on `degree`.
int ChordTone(const Style& s, int degree, int k) {
    return DegreeSemitones(s, degree + 2 * k);
}

SynthBuffer Kick(int rate) {
    SynthBuffer b(0.35f, rate, false, 7);
    b.AddTone(
        {.wave = SynthWave::Sine, .attack = 0.001f, .decay = 0.3f, .hz = 150.f, .hzEnd = 42.f, .gain = 1.f});
    b.AddNoise({.decay = 0.006f, .gain = 0.3f, .lowPassHz = 4000.f});
    return b;
}

SynthBuffer Snare(int rate) {
    SynthBuffer b(0.22f, rate, false, 8);
    b.AddNoise({.decay = 0.18f, .gain = 0.6f, .lowPassHz = 8000.f, .highPassHz = 800.f});
    b.AddTone({.wave = SynthWave::Triangle, .decay = 0.08f, .hz = 190.f, .hzEnd = 150.f, .gain = 0.5f});
    return b;
}

SynthBuffer Hat(int rate) {
    SynthBuffer b(0.05f, rate, false, 9);
    b.AddNoise({.decay = 0.04f, .gain = 0.4f, .highPassHz = 7000.f});
    return b;
}

const Style* StyleOf(std::string_view key) {
    for (const Style& s : styles) {
        if (key == s.key) return &s;
    }
    return nullptr;
}

// A sixteenth note.
float StepSeconds(const Style& s) {
    return 60.f / s.bpm / 4.f;
}

}  // namespace

const std::vector<std::string>& MusicSynth::Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const Style& s : styles) k.emplace_back(s.key);
        return k;
    }();
    return keys;
}

std::string MusicSynth::LocationKey(int location) {
    if (location < 1 || location > 5) location = 1;
    return "KZmusic" + std::to_string(location);
}

float MusicSynth::Seconds(std::string_view key) {
    const Style* s = StyleOf(key);
    return s ? StepSeconds(*s) * 16.f * static_cast<float>(s->bars) : 0.f;
}

std::vector<float> MusicSynth::Render(std::string_view key, int sampleRate) {
    const Style* found = StyleOf(key);
    if (found == nullptr || sampleRate <= 0) return {};
    const Style& s = *found;

    const float stepSeconds = StepSeconds(s);
    const float barSeconds = stepSeconds * 16.f;
    SynthBuffer track(barSeconds * static_cast<float>(s.bars), sampleRate, true, s.seed);
    const SynthBuffer kick = Kick(sampleRate), snare = Snare(sampleRate), hat = Hat(sampleRate);
    unsigned rng = s.seed;
    auto nextRandom = [&rng](int n) {
        rng = rng * 1664525u + 1013904223u;
        return static_cast<int>((rng >> 16) % static_cast<unsigned>(n));
    };

    for (int bar = 0; bar < s.bars; ++bar) {
        const int degree = s.chords[bar % 4];
        const float barStart = barSeconds * static_cast<float>(bar);
        // Chords: three held voices, released into the next bar (which wraps at the loop's end).
        for (int k = 0; k < 3; ++k) {
            const int note = s.rootNote + 12 + ChordTone(s, degree, k);
            track.AddTone({.wave = s.padWave,
                           .start = barStart,
                           .attack = 0.25f,
                           .hold = barSeconds - 0.3f,
                           .decay = 0.6f,
                           .hz = NoteHz(note),
                           .gain = 0.07f,
                           .vibratoHz = 4.5f,
                           .vibratoDepth = 0.003f,
                           .lowPassHz = 1400.f});
        }
        for (int step = 0; step < 16; ++step) {
            const float t = barStart + stepSeconds * static_cast<float>(step);
            // Light accent on the beat keeps the hats from sounding like static.
            if (s.kick[step] == 'x') track.Mix(kick, t, 0.9f);
            if (s.snare[step] == 'x') track.Mix(snare, t, 0.6f);
            if (s.hat[step] == 'x') track.Mix(hat, t, step % 4 == 0 ? 0.35f : 0.2f);

            const char b = s.bass[step];
            if (b != '.') {
                const int chordRoot = s.rootNote + ChordTone(s, degree, 0);
                const int note =
                    chordRoot + (b == '8' ? 12 : ChordTone(s, degree, b - '0') - ChordTone(s, degree, 0));
                track.AddTone({.wave = s.bassWave,
                               .start = t,
                               .attack = 0.004f,
                               .hold = stepSeconds * 0.6f,
                               .decay = stepSeconds * 1.2f,
                               .hz = NoteHz(note),
                               .gain = 0.3f,
                               .lowPassHz = 700.f});
            }
            if (s.lead[step] == 'x') {
                // Chord tones, now and then an octave up; the motif changes with each bar's chord.
                const int k = nextRandom(3);
                const int octave = nextRandom(4) == 0 ? 24 : 12;
                const int note = s.rootNote + 12 + octave + ChordTone(s, degree, k);
                track.AddTone({.wave = s.leadWave,
                               .start = t,
                               .attack = 0.005f,
                               .hold = stepSeconds * 0.5f,
                               .decay = stepSeconds * 3.f,
                               .hz = NoteHz(note),
                               .gain = 0.12f,
                               .vibratoHz = 5.5f,
                               .vibratoDepth = 0.004f,
                               .lowPassHz = s.leadCutoff,
                               .pulseWidth = 0.3f});
            }
        }
    }
    track.Normalize(0.8f);
    return std::move(track.Samples());
}

}  // namespace lf

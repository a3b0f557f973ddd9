/*
 * Turns a key or clip name into finished samples. A recipe table pairs a key with a function that
 * layers tones and noise into a SynthBuffer, and Keys, Clips and Render read that same table, so
 * the names and lengths announced match what can be made. Render sends music names to MusicSynth,
 * builds combo steps from their number and looks the rest up as recipes, stretching the result for
 * a slow-motion key. Effects then pass through Finish, which fades and levels them, so the gains
 * inside a recipe matter as a balance between its layers rather than as final loudness.
 */
#include "content/audio/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "content/audio/MusicSynth.h"
#include "content/audio/SynthBuffer.h"

namespace lf {

namespace {

using Tone = SynthBuffer::Tone;
using Noise = SynthBuffer::Noise;
constexpr SynthWave Sine = SynthWave::Sine;
constexpr SynthWave Triangle = SynthWave::Triangle;
constexpr SynthWave Saw = SynthWave::Saw;
constexpr SynthWave Square = SynthWave::Square;

// Struck metal: inharmonic partials with the high ones dying first.
void AddClank(SynthBuffer& b, float start, float baseHz, float gain, float decay) {
    // The ratios are not whole numbers, so the partials do not fuse into one musical note. With a
    // decay of 0.3 s the first partial lasts 0.3 s and the fifth 0.3 / 2.8, about 0.11 s, at 1 /
    // 2.2 of the gain.
    const float ratios[] = {1.f, 2.27f, 3.66f, 5.3f, 6.98f};
    for (int i = 0; i < 5; ++i) {
        b.AddTone({.wave = Sine,
                   .start = start,
                   .attack = 0.0005f,
                   .decay = decay / (1.f + 0.45f * i),
                   .hz = baseHz * ratios[i],
                   .gain = gain / (1.f + 0.3f * i)});
    }
}

// A gunshot: a filtered noise body, a falling thump and a short crack on top.
void AddShot(SynthBuffer& b, float bodyLowPass, float bodyDecay, float thumpHz, float thumpDecay,
             float crackGain) {
    // The cutoff closes to 30% of its start while the noise dies, so the tail gets duller as well
    // as quieter: a body at 2500 Hz ends at 750 Hz.
    b.AddNoise({.decay = bodyDecay,
                .gain = 0.8f,
                .lowPassHz = bodyLowPass,
                .lowPassHzEnd = bodyLowPass * 0.3f,
                .highPassHz = 200.f});
    // The thump falls to 40% of its pitch, for example from 110 to 44 Hz.
    b.AddTone({.wave = Sine, .decay = thumpDecay, .hz = thumpHz, .hzEnd = thumpHz * 0.4f, .gain = 0.7f});
    b.AddNoise({.decay = 0.015f, .gain = crackGain, .highPassHz = 4000.f});
}

void Click(SynthBuffer& b) {
    b.AddTone({.wave = Sine, .attack = 0.001f, .decay = 0.045f, .hz = 1900.f, .hzEnd = 1100.f, .gain = 0.6f});
    b.AddTone({.wave = Square,
               .attack = 0.0005f,
               .decay = 0.012f,
               .hz = 3200.f,
               .gain = 0.15f,
               .lowPassHz = 6000.f});
    b.AddNoise({.attack = 0.0005f, .decay = 0.008f, .gain = 0.25f, .highPassHz = 3000.f});
}

void PartHit(SynthBuffer& b) {
    // The tones carry the ring; the 12 ms of bright noise below supplies the contact itself, which
    // pure partials lack.
    AddClank(b, 0.f, 523.f, 0.35f, 0.3f);
    b.AddNoise({.decay = 0.012f, .gain = 0.5f, .highPassHz = 2000.f});
}

void EnemyGun(SynthBuffer& b) {
    AddShot(b, 2500.f, 0.12f, 110.f, 0.1f, 0.25f);
}

void MachineGun(SynthBuffer& b) {
    AddShot(b, 6000.f, 0.09f, 160.f, 0.07f, 0.45f);
}

void ModelG(SynthBuffer& b) {
    AddShot(b, 5000.f, 0.2f, 120.f, 0.15f, 0.5f);
    b.AddTone({.wave = Square, .decay = 0.05f, .hz = 80.f, .gain = 0.3f, .lowPassHz = 900.f});
    // Drive bends the sum of the layers added so far, so it has to come last: a layer added after
    // it would stay undistorted.
    b.Drive(1.5f);
}

void RedBlaster(SynthBuffer& b) {
    // The pitch drops to a fifth of its start, which is heard as the zap; the low sine further
    // down gives it weight.
    b.AddTone({.wave = Saw,
               .attack = 0.001f,
               .decay = 0.18f,
               .hz = 700.f,
               .hzEnd = 140.f,
               .gain = 0.5f,
               .lowPassHz = 3000.f});
    b.AddNoise({.decay = 0.06f, .gain = 0.5f, .lowPassHz = 3000.f});
    b.AddTone({.wave = Sine, .decay = 0.12f, .hz = 90.f, .hzEnd = 50.f, .gain = 0.6f});
}

void Minigun(SynthBuffer& b) {
    b.AddNoise({.decay = 0.05f, .gain = 0.8f, .lowPassHz = 7000.f, .highPassHz = 500.f});
    b.AddTone(
        {.wave = Square, .decay = 0.03f, .hz = 240.f, .hzEnd = 120.f, .gain = 0.3f, .lowPassHz = 2000.f});
}

void Plasma(SynthBuffer& b) {
    // The vibrato swings the falling pitch by 8% either way, 30 times a second, fast enough to be
    // heard as a buzz rather than as a wobble.
    b.AddTone({.wave = Square,
               .attack = 0.002f,
               .decay = 0.26f,
               .hz = 1400.f,
               .hzEnd = 180.f,
               .gain = 0.5f,
               .vibratoHz = 30.f,
               .vibratoDepth = 0.08f,
               .lowPassHz = 5000.f});
    b.AddTone({.wave = Sine, .decay = 0.2f, .hz = 700.f, .hzEnd = 90.f, .gain = 0.4f});
    b.AddNoise({.decay = 0.03f, .gain = 0.2f, .highPassHz = 3000.f});
}

void Pulse(SynthBuffer& b) {
    // The three layers start octaves apart and each falls by the same ratio, 5.2. A glide is
    // spread over its own layer's envelope, so the shorter layers fall faster and the octaves
    // drift apart as the sound goes on.
    b.AddTone({.wave = Sine, .attack = 0.001f, .decay = 0.16f, .hz = 2600.f, .hzEnd = 500.f, .gain = 0.6f});
    b.AddTone({.wave = Triangle, .decay = 0.1f, .hz = 5200.f, .hzEnd = 1000.f, .gain = 0.25f});
    b.AddTone({.wave = Sine, .start = 0.02f, .decay = 0.12f, .hz = 1300.f, .hzEnd = 250.f, .gain = 0.3f});
}

void RocketLaunch(SynthBuffer& b) {
    b.AddTone({.wave = Sine, .decay = 0.25f, .hz = 90.f, .hzEnd = 40.f, .gain = 0.7f});
    // The cutoff opens from 600 to 4000 Hz, the reverse of a gunshot, so the exhaust brightens
    // while it fades. Its slow attack leaves the first moments to the thump and the tick.
    b.AddNoise({.attack = 0.05f,
                .hold = 0.1f,
                .decay = 0.55f,
                .gain = 0.7f,
                .lowPassHz = 600.f,
                .lowPassHzEnd = 4000.f,
                .highPassHz = 150.f});
    b.AddNoise({.decay = 0.02f, .gain = 0.4f, .highPassHz = 2000.f});
}

void RocketCharge(SynthBuffer& b) {
    // Both layers share one envelope and rise by the same ratio (1400 / 220 = 700 / 110), which
    // keeps the square an octave below the sine apart from the sine's vibrato. Change the times or
    // pitches of both together. The envelope takes 0.52 s of the 0.55 s clip.
    b.AddTone({.wave = Sine,
               .attack = 0.02f,
               .hold = 0.35f,
               .decay = 0.15f,
               .hz = 220.f,
               .hzEnd = 1400.f,
               .gain = 0.5f,
               .vibratoHz = 18.f,
               .vibratoDepth = 0.05f});
    b.AddTone({.wave = Square,
               .attack = 0.02f,
               .hold = 0.35f,
               .decay = 0.15f,
               .hz = 110.f,
               .hzEnd = 700.f,
               .gain = 0.2f,
               .lowPassHz = 2500.f});
}

void FlameWhoosh(SynthBuffer& b) {
    b.AddNoise({.attack = 0.06f,
                .hold = 0.2f,
                .decay = 0.25f,
                .gain = 0.9f,
                .lowPassHz = 900.f,
                .highPassHz = 80.f});
    // This brighter layer has the same envelope as the roar above, so the spitting swells and dies
    // with it.
    b.AddNoise({.attack = 0.06f,
                .hold = 0.2f,
                .decay = 0.25f,
                .gain = 0.3f,
                .lowPassHz = 3000.f,
                .highPassHz = 1500.f,
                .crackle = 0.6f});
    b.AddTone({.wave = Sine,
               .attack = 0.05f,
               .hold = 0.2f,
               .decay = 0.25f,
               .hz = 60.f,
               .gain = 0.2f,
               .vibratoHz = 9.f,
               .vibratoDepth = 0.2f});
}

void LightningCrackle(SynthBuffer& b) {
    // Full crackle chops the noise into random bursts of a few milliseconds; the saw below, its
    // pitch shaken by 30% at 40 Hz, fills the gaps with an unsteady hum.
    b.AddNoise({.hold = 0.2f, .decay = 0.15f, .gain = 1.f, .highPassHz = 1500.f, .crackle = 1.f});
    b.AddTone({.wave = Saw,
               .hold = 0.1f,
               .decay = 0.25f,
               .hz = 55.f,
               .gain = 0.35f,
               .vibratoHz = 40.f,
               .vibratoDepth = 0.3f,
               .lowPassHz = 1800.f});
    b.AddTone({.wave = Sine, .decay = 0.05f, .hz = 3000.f, .hzEnd = 800.f, .gain = 0.3f});
}

void Beam(SynthBuffer& b) {
    b.AddTone({.wave = Saw,
               .attack = 0.01f,
               .hold = 0.25f,
               .decay = 0.15f,
               .hz = 110.f,
               .gain = 0.4f,
               .vibratoHz = 6.f,
               .vibratoDepth = 0.03f,
               .lowPassHz = 2500.f});
    // Tuned 1.5 Hz above the first saw, so the two slide in and out of phase and the beam seems to
    // move. The first saw's vibrato keeps that beating from being regular.
    b.AddTone({.wave = Saw,
               .attack = 0.01f,
               .hold = 0.25f,
               .decay = 0.15f,
               .hz = 111.5f,
               .gain = 0.35f,
               .lowPassHz = 2500.f});
    b.AddTone({.wave = Sine,
               .attack = 0.01f,
               .hold = 0.25f,
               .decay = 0.15f,
               .hz = 880.f,
               .hzEnd = 660.f,
               .gain = 0.25f,
               .vibratoHz = 12.f,
               .vibratoDepth = 0.02f});
    b.AddNoise({.attack = 0.01f,
                .hold = 0.25f,
                .decay = 0.15f,
                .gain = 0.08f,
                .lowPassHz = 4000.f,
                .highPassHz = 2000.f});
}

void Explosion(SynthBuffer& b) {
    // The long layer ends at about 1.25 s, just inside the recipe's 1.3 s. Lengthening it means
    // raising the length in the table too, or the tail is cut.
    b.AddNoise({.attack = 0.002f,
                .hold = 0.05f,
                .decay = 1.2f,
                .gain = 1.f,
                .lowPassHz = 3000.f,
                .lowPassHzEnd = 150.f});
    b.AddTone({.wave = Sine, .decay = 0.8f, .hz = 80.f, .hzEnd = 28.f, .gain = 0.9f});
    b.AddNoise({.decay = 0.05f, .gain = 0.4f, .highPassHz = 3000.f});
    b.AddNoise({.start = 0.1f, .decay = 1.f, .gain = 0.3f, .lowPassHz = 800.f, .crackle = 0.3f});
    // Applied to the finished mix, this lifts the quiet rumble far more than the peaks, which
    // makes the blast dense.
    b.Drive(2.f);
}

void Crush(SynthBuffer& b) {
    b.AddNoise({.attack = 0.002f, .decay = 0.9f, .gain = 0.8f, .lowPassHz = 2500.f, .lowPassHzEnd = 200.f});
    b.AddTone({.wave = Sine, .decay = 0.6f, .hz = 70.f, .hzEnd = 30.f, .gain = 0.8f});
    // Three clanks, at 0, 30 and 70 ms, each higher and softer than the one before, so the wreck
    // sounds like several pieces giving way instead of one blow.
    AddClank(b, 0.f, 310.f, 0.25f, 0.4f);
    AddClank(b, 0.03f, 447.f, 0.2f, 0.35f);
    AddClank(b, 0.07f, 611.f, 0.15f, 0.3f);
    b.AddNoise({.start = 0.05f, .decay = 0.7f, .gain = 0.3f, .lowPassHz = 2000.f, .crackle = 0.5f});
    b.Drive(1.5f);
}

void RamHit(SynthBuffer& b) {
    b.AddTone({.wave = Sine, .decay = 0.25f, .hz = 95.f, .hzEnd = 40.f, .gain = 0.9f});
    b.AddNoise({.decay = 0.15f, .gain = 0.6f, .lowPassHz = 1800.f});
    AddClank(b, 0.f, 420.f, 0.15f, 0.2f);
    b.Drive(1.f);
}

// The saw and the square climb by the same ratio over the same envelope, so the square stays an
// octave below the saw, again apart from vibrato. The gain scales the three layers alike, which
// lets a caller put the rev under another sound without changing its character.
void AddEngineRev(SynthBuffer& b, float gain) {
    b.AddTone({.wave = Saw,
               .attack = 0.05f,
               .hold = 0.25f,
               .decay = 0.3f,
               .hz = 60.f,
               .hzEnd = 130.f,
               .gain = 0.6f * gain,
               .vibratoHz = 25.f,
               .vibratoDepth = 0.06f,
               .lowPassHz = 900.f});
    b.AddTone({.wave = Square,
               .attack = 0.05f,
               .hold = 0.25f,
               .decay = 0.3f,
               .hz = 30.f,
               .hzEnd = 65.f,
               .gain = 0.4f * gain,
               .lowPassHz = 400.f});
    b.AddNoise({.attack = 0.05f, .hold = 0.25f, .decay = 0.3f, .gain = 0.2f * gain, .lowPassHz = 500.f});
}

void EnginePush(SynthBuffer& b) {
    AddEngineRev(b, 1.f);
}

void PolicePush(SynthBuffer& b) {
    AddEngineRev(b, 0.6f);
    // Two pitches alternate every 0.2 s. A note lasts 0.01 + 0.17 + 0.05 = 0.23 s, so it overlaps
    // the next by 30 ms and the siren has no gaps; the fourth ends at 0.83 s, within the 0.9 s
    // clip.
    for (int i = 0; i < 4; ++i) {
        b.AddTone({.wave = Square,
                   .start = 0.2f * i,
                   .attack = 0.01f,
                   .hold = 0.17f,
                   .decay = 0.05f,
                   .hz = (i % 2 == 0) ? 700.f : 950.f,
                   .gain = 0.3f,
                   .lowPassHz = 2500.f});
    }
}

void GunChange(SynthBuffer& b) {
    b.AddNoise({.decay = 0.012f, .gain = 0.6f, .highPassHz = 2500.f});
    b.AddTone({.wave = Square, .decay = 0.02f, .hz = 1000.f, .gain = 0.3f, .lowPassHz = 3000.f});
    // The second half of the action, 70 ms after the first click and lower in pitch, so the two
    // are heard as separate movements.
    b.AddNoise({.start = 0.07f, .decay = 0.03f, .gain = 0.7f, .lowPassHz = 3000.f, .highPassHz = 800.f});
    b.AddTone({.wave = Sine, .start = 0.07f, .decay = 0.04f, .hz = 600.f, .hzEnd = 400.f, .gain = 0.3f});
}

void Headshot(SynthBuffer& b) {
    b.AddTone({.wave = Sine, .decay = 0.35f, .hz = 1500.f, .gain = 0.5f});
    // About 2.5 times the tone above, not a whole multiple, which makes the pair ring like metal.
    // It dies sooner, as the high partials of a clank do.
    b.AddTone({.wave = Sine, .decay = 0.2f, .hz = 3760.f, .gain = 0.2f});
    b.AddTone({.wave = Sine, .decay = 0.15f, .hz = 140.f, .hzEnd = 60.f, .gain = 0.7f});
    b.AddNoise({.decay = 0.04f, .gain = 0.4f, .lowPassHz = 2000.f});
}

void BodyHit(SynthBuffer& b) {
    b.AddTone({.wave = Sine, .decay = 0.12f, .hz = 160.f, .hzEnd = 70.f, .gain = 0.8f});
    b.AddNoise({.decay = 0.08f, .gain = 0.6f, .lowPassHz = 1200.f});
}

void AddCoin(SynthBuffer& b, float start, float hz, float gain) {
    b.AddTone({.wave = Sine, .start = start, .attack = 0.001f, .decay = 0.18f, .hz = hz, .gain = gain});
    // The overtone at 2.76 times the pitch is what makes the note a coin; it fades in 0.1 s
    // against 0.18 s for the note itself.
    b.AddTone({.wave = Sine,
               .start = start,
               .attack = 0.001f,
               .decay = 0.1f,
               .hz = hz * 2.76f,
               .gain = gain * 0.5f});
}

void CoinSpill(SynthBuffer& b) {
    const float pitches[] = {2093.f, 2637.f, 2349.f, 3136.f, 2637.f, 2093.f, 3136.f, 2349.f};
    // The i % 3 term makes the spacing uneven: the coins start at 0, 67, 134, 165, 232 ms and so
    // on, with gaps of 67, 67 and 31 ms, so the spill does not tick like a clock. The last one
    // ends near 0.58 s, inside the 0.65 s clip.
    for (int i = 0; i < 8; ++i) AddCoin(b, 0.055f * i + 0.012f * (i % 3), pitches[i], 0.3f);
}

void Collect(SynthBuffer& b) {
    AddCoin(b, 0.f, 1318.5f, 0.4f);
    // A fifth above the first coin (1975.5 / 1318.5 is about 1.5) and slightly louder, so the pair
    // rises.
    AddCoin(b, 0.08f, 1975.5f, 0.45f);
    b.AddNoise({.attack = 0.02f, .decay = 0.2f, .gain = 0.05f, .highPassHz = 6000.f});
}

void Chest(SynthBuffer& b) {
    // The 10% vibrato at 23 Hz roughens this saw into a creak. It ends at 0.27 s, as the thump at
    // 0.25 s takes over and leads into the notes.
    b.AddTone({.wave = Saw,
               .attack = 0.02f,
               .hold = 0.15f,
               .decay = 0.1f,
               .hz = 180.f,
               .hzEnd = 260.f,
               .gain = 0.3f,
               .vibratoHz = 23.f,
               .vibratoDepth = 0.1f,
               .lowPassHz = 1200.f});
    b.AddTone({.wave = Sine, .start = 0.25f, .decay = 0.15f, .hz = 120.f, .hzEnd = 60.f, .gain = 0.5f});
    const float notes[] = {1046.5f, 1318.5f, 1568.f, 2093.f};
    for (int i = 0; i < 4; ++i) {
        // Higher notes start later and also ring longer, so the chord builds up and dies away
        // together. The last starts at 0.48 s with a decay of 0.45 s, close to the end of the 1 s
        // clip.
        b.AddTone({.wave = Sine,
                   .start = 0.3f + 0.06f * i,
                   .decay = 0.3f + 0.05f * i,
                   .hz = notes[i],
                   .gain = 0.3f});
        b.AddTone(
            {.wave = Triangle, .start = 0.3f + 0.06f * i, .decay = 0.2f, .hz = notes[i] * 2.f, .gain = 0.1f});
    }
}

void FadeWhoosh(SynthBuffer& b) {
    // Most of the movement is in the slow attack and the opening cutoff, so the sound swells
    // instead of striking.
    b.AddNoise({.attack = 0.25f,
                .hold = 0.05f,
                .decay = 0.35f,
                .gain = 0.8f,
                .lowPassHz = 300.f,
                .lowPassHzEnd = 4000.f,
                .highPassHz = 100.f});
}

void Spray(SynthBuffer& b) {
    b.AddNoise({.attack = 0.03f,
                .hold = 0.3f,
                .decay = 0.15f,
                .gain = 0.6f,
                .lowPassHz = 9000.f,
                .highPassHz = 3500.f});
    b.AddNoise({.decay = 0.02f, .gain = 0.3f, .highPassHz = 1500.f});
}

// One second holding whole cycles of every partial, so it loops without a seam.
void EngineLoop(SynthBuffer& b) {
    // With no attack and no decay the envelope stays at full level for the whole second. The pitch
    // must be a whole number of hertz for the wave to end where it began: 55.5 Hz would stop half
    // a cycle out and click on each pass. This layer and the 57 Hz one beat twice a second, which
    // also fits the loop.
    b.AddTone({.wave = Saw,
               .attack = 0.f,
               .hold = 1.f,
               .decay = 0.f,
               .hz = 55.f,
               .gain = 0.45f,
               .lowPassHz = 600.f});
    b.AddTone({.wave = Saw,
               .attack = 0.f,
               .hold = 1.f,
               .decay = 0.f,
               .hz = 57.f,
               .gain = 0.3f,
               .lowPassHz = 600.f});
    b.AddTone({.wave = Square,
               .attack = 0.f,
               .hold = 1.f,
               .decay = 0.f,
               .hz = 28.f,
               .gain = 0.35f,
               .lowPassHz = 300.f});
    b.AddNoise({.attack = 0.f, .hold = 1.f, .decay = 0.f, .gain = 0.12f, .lowPassHz = 400.f});
}

void RatingStinger(SynthBuffer& b) {
    const float notes[] = {783.99f, 1046.5f, 1318.5f, 1568.f};
    for (int i = 0; i < 4; ++i) {
        // A narrow pulse and a triangle play the same note: the pulse gives the edge, the triangle
        // the body. The notes come 70 ms apart, and the closing high note at 0.28 s falls on the
        // next beat of that pattern.
        b.AddTone({.wave = Square,
                   .start = 0.07f * i,
                   .decay = 0.35f,
                   .hz = notes[i],
                   .gain = 0.25f,
                   .lowPassHz = 5000.f,
                   .pulseWidth = 0.25f});
        b.AddTone({.wave = Triangle, .start = 0.07f * i, .decay = 0.35f, .hz = notes[i], .gain = 0.25f});
    }
    b.AddTone({.wave = Sine,
               .start = 0.28f,
               .decay = 0.5f,
               .hz = 2093.f,
               .gain = 0.3f,
               .vibratoHz = 7.f,
               .vibratoDepth = 0.01f});
}

void ComboStep(SynthBuffer& b, int step) {
    // Each step is three semitones above the last, a quarter of an octave: step 0 is 880 Hz, step
    // 1 about 1047 Hz and step 4 is 1760 Hz, one octave up.
    const float hz = 880.f * std::pow(2.f, 3.f * static_cast<float>(step) / 12.f);
    b.AddTone(
        {.wave = Square, .decay = 0.15f, .hz = hz, .gain = 0.3f, .lowPassHz = 4000.f, .pulseWidth = 0.3f});
    b.AddTone({.wave = Sine, .decay = 0.1f, .hz = hz * 2.f, .gain = 0.2f});
}

struct Recipe {
    const char* key;
    void (*fill)(SynthBuffer&);
    // The buffer's length, chosen apart from the layers' envelopes; whatever a layer plays past it
    // is dropped in a clip that does not loop.
    float seconds;
    // Starts the noise generator, so a recipe gives the same samples on each render. Changing it
    // changes the clip's noise.
    uint32_t seed;
    bool slowVariant;  // also the key with a trailing S, for slow motion
    bool loop = false;
};

// The keys the game plays: key, recipe, length in seconds, noise seed, slow variant, loop.
// "KZminigun" is the plain machine gun's key, "KZGunMinigun" the minigun's.
// The red gun's key spells its M as the Cyrillic capital em (U+041C, bytes D0 9C), as the game does.
const Recipe recipes[] = {
    {"KZclick", Click, 0.06f, 11, false},
    {"KZappart", PartHit, 0.35f, 12, false},
    {"KZenemygun", EnemyGun, 0.2f, 13, true},
    {"KZexplosion", Explosion, 1.3f, 25, true},
    {"KZminigun", MachineGun, 0.15f, 14, true},
    {"KZGunModelG", ModelG, 0.3f, 15, true},
    {"KZGun\xD0\x9CrRed", RedBlaster, 0.25f, 16, true},
    {"KZGunMinigun", Minigun, 0.09f, 17, true},
    {"KZGunPlasmagun", Plasma, 0.32f, 18, true},
    {"KZGunPulse", Pulse, 0.2f, 19, true},
    {"KZGunRocketLauncher", RocketLaunch, 0.8f, 20, true},
    {"KZGunRocketDelay", RocketCharge, 0.55f, 21, true},
    {"KZGunFlameThrower", FlameWhoosh, 0.55f, 22, true},
    {"KZGunLightning", LightningCrackle, 0.4f, 23, true},
    {"KZGunZBeam", Beam, 0.45f, 24, true},
    {"KZchange", GunChange, 0.14f, 30, false},
    {"KZheadshot", Headshot, 0.4f, 31, false},
    {"KZcrush", Crush, 1.f, 26, false},
    {"KZhit", RamHit, 0.35f, 27, false},
    {"KZattack", EnginePush, 0.65f, 28, false},
    {"KZattack2", PolicePush, 0.9f, 29, false},
    {"KZcash", CoinSpill, 0.65f, 33, false},
    {"KZcollect", Collect, 0.55f, 34, false},
    {"KZchest", Chest, 1.f, 35, false},
    {"KZflame", FadeWhoosh, 0.7f, 36, false},
    {"KZpaint", Spray, 0.5f, 37, false},
    {"KZbodyhit", BodyHit, 0.18f, 32, false},
    {"KZengine", EngineLoop, 1.f, 38, false, true},
    {"KZrating", RatingStinger, 0.9f, 39, false},
};

// Peak and loudness: peaks alone would make held sounds (a charge, a beam, the engine) far louder
// than shots.
std::vector<float> Finish(SynthBuffer buffer, bool loop) {
    // The 4 ms fade brings a tail cut off by the clip's length down to zero, where it would
    // otherwise click. A loop must not be faded, or its level would dip at each pass.
    if (!loop) buffer.FadeEdges(0.f, 0.004f);
    buffer.Normalize(0.89f);
    double sum = 0.0;
    for (float x : buffer.Samples()) sum += double(x) * x;
    // The buffer holds at least one sample, so this does not divide by zero.
    const float rms = static_cast<float>(std::sqrt(sum / double(buffer.Samples().size())));
    constexpr float loudestRms = 0.2f;
    // The level is only ever lowered here, so the peak stays within the 0.89 set above. A steady
    // sound with an RMS of 0.5 is scaled by 0.4, while a short shot below 0.2 keeps its full peak.
    if (rms > loudestRms) {
        for (float& x : buffer.Samples()) x *= loudestRms / rms;
    }
    // Samples() gives access to the buffer's own vector, so without the move the return would copy
    // it.
    return std::move(buffer.Samples());
}

SynthBuffer Make(const Recipe& r, int sampleRate) {
    // The loop flag goes in before the layers do, since it decides whether they wrap round the end
    // or are cut there.
    SynthBuffer b(r.seconds, sampleRate, r.loop, r.seed);
    r.fill(b);
    return b;
}

// The recipe of a key, and whether the key is its slow-motion variant; null for an unknown key.
const Recipe* RecipeOf(std::string_view key, bool& slow) {
    for (const Recipe& r : recipes) {
        slow = false;
        if (key == r.key) return &r;
        // Matches the recipe's key plus exactly one S: "KZminigunS" is the slow form of
        // "KZminigun", while "KZclickS" is unknown because that recipe has no slow variant. The
        // flag is reset for each recipe, so it is false when nothing matches.
        slow = r.slowVariant && key.size() == std::char_traits<char>::length(r.key) + 1 && key.back() == 'S' &&
               key.starts_with(r.key);
        if (slow) return &r;
    }
    return nullptr;
}

// Combo steps are named after the combo key, 1-based.
int ComboStepOf(std::string_view name) {
    // Exactly one character may follow the combo key: "PsCombo3" gives step 2, while "PsCombo" and
    // "PsCombo12" give -1. ComboSteps therefore cannot go above 9 without a change here, although
    // Clips would go on producing names.
    if (!name.starts_with(SoundSynth::ComboKey) || name.size() != std::strlen(SoundSynth::ComboKey) + 1) return -1;
    const int step = name.back() - '1';
    return step >= 0 && step < SoundSynth::ComboSteps ? step : -1;
}

}  // namespace

const std::vector<std::string>& SoundSynth::Keys() {
    // Built once, on first use, which the language makes thread-safe; callers can keep the
    // reference.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const Recipe& r : recipes) {
            k.emplace_back(r.key);
            if (r.slowVariant) k.push_back(std::string(r.key) + "S");
        }
        k.emplace_back(ComboKey);
        for (const std::string& music : MusicSynth::Keys()) k.push_back(music);
        return k;
    }();
    return keys;
}

bool SoundSynth::IsMusicKey(std::string_view key) {
    for (const std::string& music : MusicSynth::Keys()) {
        if (music == key) return true;
    }
    return false;
}

std::vector<SynthClip> SoundSynth::Clips(std::string_view key) {
    std::vector<SynthClip> clips;
    if (key == ComboKey) {
        for (int step = 0; step < ComboSteps; ++step) {
            // These names are what ComboStepOf reads back, so the number added here and the one
            // taken off there must agree.
            clips.push_back({std::string(key) + std::to_string(step + 1), ComboSeconds, false, false});
        }
        return clips;
    }
    if (IsMusicKey(key)) {
        clips.push_back({std::string(key), MusicSynth::Seconds(key), true, true});
        return clips;
    }
    bool slow = false;
    if (const Recipe* r = RecipeOf(key, slow)) {
        // A slow clip lasts longer by the factor Slowed uses: 0.2 s becomes 0.2 / 0.65, about 0.31
        // s. The length is worked out here without rendering, so the two must use the same speed.
        clips.push_back({std::string(key), slow ? r->seconds / SlowMotionSpeed : r->seconds, r->loop, false});
    }
    return clips;
}

std::vector<float> SoundSynth::Render(std::string_view name, int sampleRate) {
    // Stops a bad rate before a buffer is made, since the synthesis divides by it.
    if (sampleRate <= 0) return {};
    if (IsMusicKey(name)) return MusicSynth::Render(name, sampleRate);
    if (const int step = ComboStepOf(name); step >= 0) {
        SynthBuffer b(ComboSeconds, sampleRate, false, 40 + static_cast<uint32_t>(step));
        ComboStep(b, step);
        return Finish(std::move(b), false);
    }
    bool slow = false;
    const Recipe* r = RecipeOf(name, slow);
    if (!r) return {};
    // The effect is made at normal speed and then stretched, so its pitch drops too: a 1000 Hz
    // tone comes out at 650 Hz. Finish runs after the stretch, so the fade keeps its 4 ms and the
    // levels are measured on what is played. It also treats the clip as a one-shot; the single
    // looping recipe has no slow variant.
    if (slow) return Finish(Make(*r, sampleRate).Slowed(SlowMotionSpeed), false);
    return Finish(Make(*r, sampleRate), r->loop);
}

}  // namespace lf

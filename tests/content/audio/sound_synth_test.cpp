#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/audio/MusicSynth.h"
#include "content/audio/SoundBank.h"
#include "content/audio/SoundSynth.h"
#include "platform/audio/NullAudio.h"

namespace lf {
namespace {

// The keys the game plays, written out here so a dropped or misspelt recipe fails.
const char* const gameKeys[] = {
    "KZclick",
    "KZappart",
    "KZenemygun",
    "KZenemygunS",
    "KZexplosion",
    "KZexplosionS",
    "KZminigun",
    "KZminigunS",
    "KZGunModelG",
    "KZGunModelGS",
    "KZGun\xD0\x9CrRed",
    "KZGun\xD0\x9CrRedS",
    "KZGunMinigun",
    "KZGunMinigunS",
    "KZGunPlasmagun",
    "KZGunPlasmagunS",
    "KZGunPulse",
    "KZGunPulseS",
    "KZGunRocketLauncher",
    "KZGunRocketLauncherS",
    "KZGunRocketDelay",
    "KZGunRocketDelayS",
    "KZGunFlameThrower",
    "KZGunFlameThrowerS",
    "KZGunLightning",
    "KZGunLightningS",
    "KZGunZBeam",
    "KZGunZBeamS",
    "KZchange",
    "KZheadshot",
    "KZcrush",
    "KZhit",
    "KZattack",
    "KZattack2",
    "KZcash",
    "KZcollect",
    "KZchest",
    "KZflame",
    "KZpaint",
    "KZbodyhit",
    "KZengine",
    "KZrating",
    "PsCombo",
    "KZmusic1",
    "KZmusic2",
    "KZmusic3",
    "KZmusic4",
    "KZmusic5",
    "KZmusicBoss",
};

float Peak(const std::vector<float>& s) {
    float p = 0.f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

float ZeroCrossingRate(const SynthClip& c) {
    int n = 0;
    for (size_t i = 1; i < c.samples.size(); ++i) n += (c.samples[i - 1] < 0.f) != (c.samples[i] < 0.f);
    return n * float(c.sampleRate) / float(c.samples.size());
}

TEST(SoundSynthTest, EveryGameKeyGivesAudibleCleanClips) {
    const std::vector<std::string>& keys = SoundSynth::Keys();
    for (const char* key : gameKeys) {
        SCOPED_TRACE(key);
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end());
        const std::vector<SynthClip> clips = SoundSynth::Render(key);
        ASSERT_FALSE(clips.empty());
        for (const SynthClip& c : clips) {
            ASSERT_FALSE(c.samples.empty());
            EXPECT_GT(c.sampleRate, 0);
            EXPECT_TRUE(
                std::all_of(c.samples.begin(), c.samples.end(), [](float x) { return std::isfinite(x); }));
            const float peak = Peak(c.samples);
            EXPECT_LE(peak, 1.f);
            EXPECT_GT(peak, 0.1f);
        }
    }
    EXPECT_EQ(SoundSynth::Render("PsCombo").size(), size_t(SoundSynth::ComboSteps));
    EXPECT_TRUE(SoundSynth::Render("KZnoSuchSound").empty());
    EXPECT_TRUE(SoundSynth::Render("KZclickS").empty());  // only listed sounds have a slow variant
}

TEST(SoundSynthTest, SlowMotionVariantsAreLongerAndLower) {
    for (const char* key : {"KZminigun", "KZexplosion", "KZGunPlasmagun", "KZGunRocketDelay"}) {
        SCOPED_TRACE(key);
        const SynthClip normal = SoundSynth::Render(key).front();
        const SynthClip slow = SoundSynth::Render(std::string(key) + "S").front();
        EXPECT_NEAR(float(slow.samples.size()) / float(normal.samples.size()),
                    1.f / SoundSynth::SlowMotionSpeed, 0.01f);
        EXPECT_LT(ZeroCrossingRate(slow), ZeroCrossingRate(normal) * 0.8f);
    }
}

TEST(SoundSynthTest, MusicTracksLoopSeamlesslyAtTheirOwnTempo) {
    std::set<size_t> lengths;
    for (const std::string& key : MusicSynth::Keys()) {
        SCOPED_TRACE(key);
        const SynthClip track = SoundSynth::Render(key).front();
        const float seconds = float(track.samples.size()) / float(track.sampleRate);
        EXPECT_GE(seconds, 8.f);
        EXPECT_LE(seconds, 16.f);
        EXPECT_TRUE(track.loop);
        lengths.insert(track.samples.size());
    }
    EXPECT_EQ(lengths.size(), MusicSynth::Keys().size());
    EXPECT_EQ(MusicSynth::LocationKey(3), "KZmusic3");
    EXPECT_EQ(MusicSynth::LocationKey(0), "KZmusic1");
}

TEST(SoundSynthTest, LoopsHaveNoStepAtTheSeam) {
    for (const char* key : {"KZengine", "KZmusic1", "KZmusic4", "KZmusicBoss"}) {
        SCOPED_TRACE(key);
        const SynthClip c = SoundSynth::Render(key).front();
        ASSERT_TRUE(c.loop);
        // The jump from the last sample back to the first must look like any other step; the top
        // 0.1 % are the wave resets of saws and squares, which may fall on the seam too.
        std::vector<float> steps;
        for (size_t i = 1; i < c.samples.size(); ++i)
            steps.push_back(std::fabs(c.samples[i] - c.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        const float usualStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), usualStep);
    }
}

TEST(SoundSynthTest, RenderingIsRepeatable) {
    EXPECT_EQ(SoundSynth::Render("KZexplosion").front().samples,
              SoundSynth::Render("KZexplosion").front().samples);
    EXPECT_EQ(SoundSynth::Render("KZmusic2").front().samples, SoundSynth::Render("KZmusic2").front().samples);
}

TEST(SoundBankTest, LoadsEveryKeyIntoTheBackEnd) {
    NullAudio audio;
    SoundBank bank;
    const int loaded = bank.Load(audio);
    EXPECT_EQ(loaded, audio.ClipCount());
    EXPECT_EQ(bank.KeyCount(), SoundSynth::Keys().size());
    for (const char* key : gameKeys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(bank.Has(key));
        EXPECT_GE(bank.Clip(key), 0);
    }
    EXPECT_EQ(audio.ClipName(bank.Clip("KZclick")), "KZclick");
    const std::span<const int> combo = bank.Clips("PsCombo");
    ASSERT_EQ(combo.size(), size_t(SoundSynth::ComboSteps));
    EXPECT_EQ(audio.ClipName(combo[0]), "PsCombo1");
    EXPECT_EQ(audio.ClipName(combo[4]), "PsCombo5");
    EXPECT_TRUE(bank.IsLoop("KZmusic1"));
    EXPECT_TRUE(bank.IsLoop("KZengine"));
    EXPECT_FALSE(bank.IsLoop("KZclick"));
    EXPECT_EQ(bank.Clip("KZnoSuchSound"), -1);
    EXPECT_TRUE(bank.Clips("KZnoSuchSound").empty());

    // The ids play: the bank's keys reach the back end's voices.
    EXPECT_EQ(audio.Play(bank.Clip("KZexplosion"), AudioBackend::AnyVoice, 1.f), 0);
    EXPECT_EQ(audio.Plays().back().clipName, "KZexplosion");
}

}  // namespace
}  // namespace lf

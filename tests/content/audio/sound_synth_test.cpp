/*
 * Checks that the sounds the game plays render to finite, audible samples of the declared length,
 * and that the bank passes them on to an audio back end unchanged. The synth tests go from a key
 * to its clips and from a clip's name to samples, mostly through RenderFirst. The bank tests load
 * a SoundBank into a back end: NullAudio to look at ids and playing, MakingBackEnd to render on
 * the spot and note the rate asked for. Throughout, effects are rendered at Rate and music at
 * MusicSynth::SampleRate, and sample counts only make sense against the matching rate.
 */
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

// Takes absolute values, so a clip that swings further down than up is measured rightly: {-0.8,
// 0.3} gives 0.8. An empty clip gives 0. A NaN sample never wins in std::max(p, NaN), so it leaves
// no trace in the result and needs a check of its own.
float Peak(const std::vector<float>& s) {
    float p = 0.f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

// Clips are made at the rate of the device that plays them.
constexpr int Rate = 48000;

// Counts sign changes and scales them to one second, as a rough measure of pitch: a 440 Hz sine
// crosses zero twice a cycle and gives about 880. A sample of exactly 0 counts as positive. The
// samples must have been made at Rate, and an empty clip gives NaN, which fails any less-than
// check.
float ZeroCrossingRate(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.f) != (s[i] < 0.f);
    return n * float(Rate) / float(s.size());
}

// A key can stand for several clips, as PsCombo does, so the name to render comes from the clip
// list and only the first clip is made. An unknown key has no clips and gives an empty vector,
// which keeps front() off an empty list.
std::vector<float> RenderFirst(const std::string& key, int rate = Rate) {
    const std::vector<SynthClip> clips = SoundSynth::Clips(key);
    return clips.empty() ? std::vector<float>() : SoundSynth::Render(clips.front().name, rate);
}

TEST(SoundSynthTest, EveryGameKeyGivesAudibleCleanClipsOfTheLengthItDeclares) {
    const std::vector<std::string>& keys = SoundSynth::Keys();
    for (const char* key : gameKeys) {
        SCOPED_TRACE(key);
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end());
        const std::vector<SynthClip> clips = SoundSynth::Clips(key);
        ASSERT_FALSE(clips.empty());
        for (const SynthClip& c : clips) {
            EXPECT_EQ(c.music, SoundSynth::IsMusicKey(key));
            // The same rate must be used to render and to turn the sample count back into seconds,
            // or the length check would be off by the ratio of the two rates.
            const int rate = c.music ? MusicSynth::SampleRate : Rate;
            const std::vector<float> samples = SoundSynth::Render(c.name, rate);
            ASSERT_FALSE(samples.empty());
            // A silent back end plays clips for their declared length without making them.
            EXPECT_NEAR(float(samples.size()) / float(rate), c.seconds, 2.f / float(rate));
            // Needed beside the peak check, because Peak passes over NaN and would report a normal
            // level for a clip that holds one.
            EXPECT_TRUE(
                std::all_of(samples.begin(), samples.end(), [](float x) { return std::isfinite(x); }));
            const float peak = Peak(samples);
            // A peak of 1 is full scale; the floor of 0.1 is what counts as audible here.
            EXPECT_LE(peak, 1.f);
            EXPECT_GT(peak, 0.1f);
        }
    }
    // One key, many clips: the steps are numbered from 1, so PsCombo6 further down lies past the
    // last one and must render to nothing.
    EXPECT_EQ(SoundSynth::Clips("PsCombo").size(), size_t(SoundSynth::ComboSteps));
    EXPECT_TRUE(SoundSynth::Clips("KZnoSuchSound").empty());
    EXPECT_TRUE(SoundSynth::Clips("KZclickS").empty());  // only listed sounds have a slow variant
    EXPECT_TRUE(SoundSynth::Render("KZnoSuchSound", Rate).empty());
    EXPECT_TRUE(SoundSynth::Render("PsCombo6", Rate).empty());
    // A rate of 0 must end in an empty clip too, just as an unknown name does.
    EXPECT_TRUE(SoundSynth::Render("KZclick", 0).empty());
}

TEST(SoundSynthTest, EffectsFollowTheRateTheyAreMadeAt) {
    for (const char* key : {"KZclick", "KZexplosion", "KZGunPlasmagunS"}) {
        SCOPED_TRACE(key);
        const float seconds = SoundSynth::Clips(key).front().seconds;
        // The seconds stay fixed while the sample count follows the rate: a clip of 0.5 s takes
        // 11025 samples at 22050 and 24000 at 48000. The tolerance of two samples leaves room for
        // rounding.
        for (int rate : {22050, 44100, 48000}) {
            const std::vector<float> s = RenderFirst(key, rate);
            EXPECT_NEAR(float(s.size()), seconds * float(rate), 2.f) << rate;
        }
    }
}

TEST(SoundSynthTest, SlowMotionVariantsAreLongerAndLower) {
    for (const char* key : {"KZminigun", "KZexplosion", "KZGunPlasmagun", "KZGunRocketDelay"}) {
        SCOPED_TRACE(key);
        const std::vector<float> normal = RenderFirst(key);
        const std::vector<float> slow = RenderFirst(std::string(key) + "S");
        // The slow clip is the normal one stretched by the inverse of the speed; a speed of 0.5
        // would make it twice as long. Its crossings per second must drop below 80 % of the normal
        // rate, so a clip that was only padded with a held tone would not pass.
        EXPECT_NEAR(float(slow.size()) / float(normal.size()), 1.f / SoundSynth::SlowMotionSpeed, 0.01f);
        EXPECT_LT(ZeroCrossingRate(slow), ZeroCrossingRate(normal) * 0.8f);
    }
}

TEST(SoundSynthTest, MusicTracksLoopSeamlesslyAtTheirOwnTempo) {
    // Holds sample counts. Two tracks of equal length would fall together into one entry, and the
    // size check after the loop would then come out short.
    std::set<size_t> lengths;
    for (const std::string& key : MusicSynth::Keys()) {
        SCOPED_TRACE(key);
        const SynthClip track = SoundSynth::Clips(key).front();
        EXPECT_GE(track.seconds, 8.f);
        EXPECT_LE(track.seconds, 16.f);
        EXPECT_TRUE(track.loop);
        EXPECT_TRUE(track.music);
        // Render takes a clip's name, not a key; this works because a music track's clip goes by
        // its key.
        lengths.insert(SoundSynth::Render(key, MusicSynth::SampleRate).size());
    }
    EXPECT_EQ(lengths.size(), MusicSynth::Keys().size());
    EXPECT_EQ(MusicSynth::LocationKey(3), "KZmusic3");
    // A location number of 0 falls back to the first track.
    EXPECT_EQ(MusicSynth::LocationKey(0), "KZmusic1");
}

TEST(SoundSynthTest, LoopsHaveNoStepAtTheSeam) {
    for (const char* key : {"KZengine", "KZmusic1", "KZmusic4", "KZmusicBoss"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(SoundSynth::Clips(key).front().loop);
        const std::vector<float> c =
            RenderFirst(key, SoundSynth::IsMusicKey(key) ? MusicSynth::SampleRate : Rate);
        // The jump from the last sample back to the first must look like any other step; the top
        // 0.1 % are the wave resets of saws and squares, which may fall on the seam too.
        std::vector<float> steps;
        for (size_t i = 1; i < c.size(); ++i) steps.push_back(std::fabs(c[i] - c[i - 1]));
        std::sort(steps.begin(), steps.end());
        // Multiplies before dividing, since 999 / 1000 alone is 0 in whole numbers. With 48000
        // samples there are 47999 steps, the index is 47951, and the 47 largest steps lie above
        // it.
        const float usualStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(c.front() - c.back()), usualStep);
    }
}

TEST(SoundSynthTest, RenderingIsRepeatable) {
    // Compares two separate renders sample for sample with no tolerance, so noise in a recipe has
    // to start from the same state on every call.
    EXPECT_EQ(RenderFirst("KZexplosion"), RenderFirst("KZexplosion"));
    EXPECT_EQ(RenderFirst("KZmusic2"), RenderFirst("KZmusic2"));
}

TEST(SoundBankTest, AddsEveryKeyToTheBackEndWithoutMakingASample) {
    NullAudio audio;
    SoundBank bank;
    const int loaded = bank.Load(audio);
    // Load counts clips, not keys: PsCombo adds several clips under one key, so this number and
    // KeyCount differ.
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
    EXPECT_NEAR(audio.ClipSeconds(bank.Clip("KZexplosion")), SoundSynth::Clips("KZexplosion").front().seconds,
                1e-6f);
}

// A back end that makes every clip the moment it is added, to see what the bank hands over.
struct MakingBackEnd final : AudioBackend {
    // What was rendered for one clip. Entries stay in the order of adding, because the index of an
    // entry is the clip's id.
    struct Made {
        std::string name;
        bool music;
        int rate;
        size_t samples;
    };
    std::vector<Made> made;
    // Chooses the rate as a device would: a music source brings its own, an effect gets Rate. The
    // samples are rendered at once and only their number is kept. The id returned is the new
    // entry's index, so the first clip is 0.
    int AddClip(ClipSource source) override {
        const int rate = source.music ? source.musicRate : Rate;
        made.push_back({source.name, source.music, rate, source.render(rate).size()});
        return static_cast<int>(made.size()) - 1;
    }
    int ClipCount() const override { return static_cast<int>(made.size()); }
    // An id that was never handed out makes at() throw. The view points into made, so it holds
    // only until the next AddClip, which may move the entries.
    std::string_view ClipName(int id) const override { return made.at(static_cast<size_t>(id)).name; }
    using AudioBackend::Play;
    using AudioBackend::PlayLoop;
    // Nothing is ever played here, so -1 says that no voice was taken. These overrides would hide
    // further Play and PlayLoop overloads of the base class; the using lines keep them visible.
    int Play(int, int, float, float) override { return -1; }
    int PlayLoop(int, int, float, float) override { return -1; }
    void StopVoice(int) override {}
    bool IsVoicePlaying(int) const override { return false; }
    void PlayMusic(int, bool) override {}
    void StopMusic() override {}
    bool IsMusicPlaying() const override { return false; }
    int MusicClip() const override { return -1; }
    void SetMusicVolume(float) override {}
    void SetMusicPitch(float) override {}
    void SetMusicLowPass(float) override {}
};

TEST(SoundBankTest, EffectsAreMadeAtTheDeviceRateAndMusicAtItsOwn) {
    MakingBackEnd audio;
    SoundBank bank;
    bank.Load(audio);
    ASSERT_EQ(audio.made.size(), size_t(audio.ClipCount()));
    for (const auto& m : audio.made) {
        SCOPED_TRACE(m.name);
        // The name is a clip's, not a key's, so PsCombo1 is asked about as well, though its key is
        // PsCombo.
        EXPECT_EQ(m.music, SoundSynth::IsMusicKey(m.name));
        EXPECT_EQ(m.rate, m.music ? MusicSynth::SampleRate : Rate);
        EXPECT_GT(m.samples, 0u);
    }
}

}  // namespace
}  // namespace lf

/*
 * Drives SoundManager, and the vibration switch beside it, through the calls gameplay makes and
 * checks what reaches the recording back ends. A test makes a manager around a small hand-made
 * table, moves time with fixed steps where cooldowns or sweeps matter, and then compares clip
 * names, requested voices, volumes or music state. The on/off switches live in the prefs store,
 * which the fixture empties before a test, so tests start from the defaults. Loaded clips are the
 * exception: their ids are kept for the whole run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "feedback/SoundManager.h"
#include "feedback/VibroController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace lf {
namespace {

class SoundManagerTest : public SoundFixture {
protected:
    // A clip of half a second, loaded once per name.
    static int Clip(const std::string& name) {
        // Static like the back end the clips are loaded into, so ids stay valid from test to test
        // and a repeated name does not add a second clip.
        static std::map<std::string, int> ids;
        auto it = ids.find(name);
        if (it != ids.end()) return it->second;
        // The generator returns rate / 2 samples to match the declared 0.5 s: at a rate of 48000
        // that is 24000 samples.
        return ids[name] = Audio().AddClip({name, 0.5f, false, 0, [](int rate) {
                                                return std::vector<float>(static_cast<size_t>(rate / 2), 0.1f);
                                            }});
    }
    // With the default range of 1 to 1 the drawn volume is fixed, so only entries that give a
    // range vary.
    static SoundWithKey Entry(const std::string& key, std::vector<std::string> clips, float vMin = 1.f,
                              float vMax = 1.f) {
        SoundWithKey e{key, vMin, vMax, {}};
        for (const auto& c : clips) e.clips.push_back(Clip(c));
        return e;
    }
    static std::vector<SoundWithKey> Table() {
        return {Entry("KZclick", {"KZclick"}),
                Entry("KZappart", {"KZappart"}),
                Entry("KZenemygun", {"KZenemygun"}),
                Entry("KZenemygunS", {"KZenemygunS"}),
                Entry("KZexplosion", {"KZexplosion"}),
                Entry("KZexplosionS", {"KZexplosionS"}),
                Entry("KZGunPulse", {"KZGunPulse"}, 0.4f, 0.6f),
                Entry("PsCombo", {"PsCombo1", "PsCombo2", "PsCombo3"}),
                Entry("KZempty", {}),
                Entry("KZunloaded", {})};
    }

    // The object stays inactive while the fields are filled in, because the manager reads its
    // table when it is activated. Adding the component to an active object would start it with an
    // empty table.
    SoundManager* Make(std::vector<SoundWithKey> table = Table()) {
        GameObject* go = scene->CreateObject("SoundManager");
        go->SetActive(false);
        auto* m = go->AddComponent<SoundManager>();
        m->sounds = std::move(table);
        // An empty key maps to -1, the id used here for no clip; other keys load a clip of the
        // same name on demand.
        m->musicClipOf = [](std::string_view key) { return key.empty() ? -1 : Clip(std::string(key)); };
        m->bossMusic = Clip("KZmusicBoss");
        m->musicVolume = 0.4f;
        m->lowPassTimer = 1.f;
        go->SetActive(true);
        return m;
    }
};

TEST_F(SoundManagerTest, VoiceRotations) {
    SoundManager* m = Make();
    for (int i = 0; i < 7; ++i) m->PlaySound("KZGunPulse", true);
    // The sixth pulse asks for any voice instead of a fixed one, and the seventh starts again at
    // 0.
    EXPECT_EQ(RequestedVoices(), (std::vector<int>{0, 1, 2, 3, 4, AudioBackend::AnyVoice, 0}));
    Audio().ClearPlays();
    for (int i = 0; i < 6; ++i) m->PlaySound("KZclick", false);
    // Calls with false have their own rotation: seven pulses have gone before, yet the first click
    // asks for voice 5. It runs 5, 6, 7, 8, 4 and then wraps.
    EXPECT_EQ(RequestedVoices(), (std::vector<int>{5, 6, 7, 8, 4, 5}));
}

TEST_F(SoundManagerTest, VolumeIsDrawnFromTheKeysRange) {
    SoundManager* m = Make();
    for (int i = 0; i < 50; ++i) m->PlaySound("KZGunPulse", true);
    ASSERT_EQ(Audio().Plays().size(), 50u);
    // Both start at the far end of the 0 to 1 scale, so the first record replaces them and they
    // end as the true lowest and highest volume.
    float lo = 1.f, hi = 0.f;
    for (const auto& p : Audio().Plays()) {
        lo = std::min(lo, p.volume);
        hi = std::max(hi, p.volume);
    }
    EXPECT_GE(lo, 0.4f);
    EXPECT_LE(hi, 0.6f);
    EXPECT_LT(lo, hi);  // drawn, not fixed
}

TEST_F(SoundManagerTest, RateLimitsRunOnRealTime) {
    struct Case {
        const char* name;
        bool enemyGun;  // else the part-hit sound
        std::string remote;
        float timeScale;
        float gap;  // real seconds between the two calls
        int expected;
    };
    // The default cooldown must lie between 0.1 and 0.25 s for these to hold. The remote values
    // move it both ways: 0.5 silences a second shot at 0.3 s, and 0.05 lets a second hit through
    // at 0.1 s.
    const Case cases[] = {
        {"gun 0.1 s apart", true, "{}", 1.f, 0.1f, 1},
        {"gun 0.25 s apart", true, "{}", 1.f, 0.25f, 2},
        {"gun in slow motion, 0.25 real s", true, "{}", 0.1f, 0.25f, 2},
        {"gun with a longer remote cooldown", true, R"({"GunSoundCd":0.5})", 1.f, 0.3f, 1},
        {"hit 0.1 s apart", false, "{}", 1.f, 0.1f, 1},
        {"hit 0.25 s apart", false, "{}", 1.f, 0.25f, 2},
        {"hit with a shorter remote cooldown", false, R"({"AppartSoundCd":0.05})", 1.f, 0.1f, 2},
    };
    for (const Case& c : cases) {
        // Resets the clock and the time scale left by the previous case, which may have run in
        // slow motion.
        Time::Reset();
        // Set before the manager is made, so the value is in place whether it is read at start-up
        // or at the first sound.
        sdk.SetRemoteConfigJson(c.remote);
        Audio().ClearPlays();
        SoundManager* m = Make();
        Time::SetTimeScale(c.timeScale);
        auto play = [&] { c.enemyGun ? m->PlayEnemyGun() : m->PlayHitSound(); };
        play();
        // The gap is in real seconds. At time scale 0.1, 0.25 s is only 0.025 s of game time, so a
        // cooldown counted in game time would swallow the second shot.
        StepFor(c.gap, 0.05f);
        play();
        EXPECT_EQ(Audio().PlayCount(), c.expected) << c.name;
        GameObject::DestroyImmediate(m->GetGameObject());
    }
}

TEST_F(SoundManagerTest, SlowMotionVariants) {
    struct Case {
        float timeScale;
        bool enemyGun;
        const char* expected;
    };
    // Slight slowing is enough for the slow clip: 0.99 already selects it, and so does a full stop
    // at 0.
    const Case cases[] = {
        {1.f, true, "KZenemygun"},   {0.99f, true, "KZenemygunS"},  {0.f, true, "KZenemygunS"},
        {1.f, false, "KZexplosion"}, {0.3f, false, "KZexplosionS"},
    };
    // One manager serves all the cases, so its gun cooldown carries over from one to the next.
    SoundManager* m = Make();
    for (const Case& c : cases) {
        Audio().ClearPlays();
        Time::SetTimeScale(c.timeScale);
        StepFor(0.5f, 0.05f);  // past the gun's cooldown
        c.enemyGun ? m->PlayEnemyGun() : m->PlayExplosion();
        EXPECT_EQ(PlayedNames(), std::vector<std::string>{c.expected}) << c.timeScale;
    }
}

TEST_F(SoundManagerTest, NothingPlaysWithSoundOff) {
    SoundManager* m = Make();
    SoundManager::SetSoundOn(false);
    m->PlayButtonClick();
    m->PlaySound("KZGunPulse", true);
    m->PlayHitSound();
    m->PlayEnemyGun();
    m->PlayExplosion();
    m->PlayCombo(3);
    EXPECT_EQ(Audio().PlayCount(), 0);
    // Nothing was played, so the rotations did not move either.
    SoundManager::SetSoundOn(true);
    m->PlayButtonClick();
    m->PlaySound("KZGunPulse", true);
    EXPECT_EQ(RequestedVoices(), (std::vector<int>{5, 0}));
}

TEST_F(SoundManagerTest, UnknownEmptyAndUnloadedKeysAreSilent) {
    std::vector<SoundWithKey> table = Table();
    // This entry has a clip id, but it is -1. That is a different path from KZempty, whose clip
    // list has nothing to choose from.
    table.push_back({"KZbroken", 1.f, 1.f, {-1}});
    SoundManager* m = Make(std::move(table));
    m->PlaySound("KZnope", false);
    m->PlaySound("KZempty", false);
    m->PlaySound("KZbroken", false);
    m->PlaySound("KZclick", false);
    EXPECT_EQ(PlayedNames(), std::vector<std::string>{"KZclick"});
    // Voice 5 is the first of its rotation, so the three silent calls did not use up a voice.
    EXPECT_EQ(RequestedVoices(), std::vector<int>{5});
}

TEST_F(SoundManagerTest, DuplicateKeysKeepTheFirstEntry) {
    LogCapture log;
    std::vector<SoundWithKey> table = Table();
    // The second entry has a different clip, so the names played show which entry won.
    table.push_back(Entry("KZclick", {"KZclickOther"}));
    SoundManager* m = Make(std::move(table));
    EXPECT_EQ(log.Count("key allready exist - KZclick"), 1);
    // Repeated because a key with several clips could pick either: had the entries been merged,
    // one play might hit the first clip by luck.
    for (int i = 0; i < 10; ++i) m->PlayButtonClick();
    EXPECT_EQ(PlayedNames(), std::vector<std::string>(10, "KZclick"));
}

TEST_F(SoundManagerTest, ComboSteps) {
    SoundManager* m = Make();
    // Starts at step 1, so a first 1 is silent; repeats are silent; steps beyond the clips clamp.
    for (int combo : {1, 2, 2, 3, 9, 0}) m->PlayCombo(combo);
    // The 9 sounds right after a 3 although both end on the third clip, so repeats are judged by
    // the number asked for and not by the clamped step. The final 0 clamps to the first clip.
    EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"PsCombo2", "PsCombo3", "PsCombo3", "PsCombo1"}));
    // Combos take their voices from the same 0-based rotation as sounds played with true, and the
    // silent calls do not advance it.
    EXPECT_EQ(RequestedVoices(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(SoundManagerTest, SwitchesAreStoredFlushedAndAnnounced) {
    SoundManager* m = Make();
    std::vector<bool> soundEvents, musicEvents;
    Subscription s1 = SoundManager::OnSoundOn.Subscribe([&](bool on) { soundEvents.push_back(on); });
    Subscription s2 = SoundManager::OnMusicOn.Subscribe([&](bool on) { musicEvents.push_back(on); });
    PrefsStore& prefs = PrefsStore::Instance();
    // The store is empty here, so a missing value reads as on.
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_TRUE(SoundManager::IsMusicOn());

    SoundManager::SetSoundOn(false);
    // The fallback of -1 tells a stored 0 from a value that was not written.
    EXPECT_EQ(prefs.GetInt("soundOn", -1), 0);
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_FALSE(SoundManager::IsSoundOn());
    SoundManager::SetMusicOn(false);
    EXPECT_EQ(prefs.GetInt("musicOn", -1), 0);
    EXPECT_FALSE(prefs.IsDirty());
    SoundManager::SetSoundOn(true);
    EXPECT_EQ(prefs.GetInt("soundOn", -1), 1);
    EXPECT_EQ(soundEvents, (std::vector<bool>{false, true}));
    EXPECT_EQ(musicEvents, (std::vector<bool>{false}));

    // Only 1 counts as on for these two.
    prefs.SetInt("soundOn", 2);
    // The vibration switch reads differently: there a stored 7 or -1 still counts as on.
    EXPECT_FALSE(SoundManager::IsSoundOn());
    (void)m;
}

TEST_F(SoundManagerTest, MusicOffMutesWithoutRestarting) {
    SoundManager* m = Make();
    m->SetMusic(false, "KZmusic1");
    ASSERT_TRUE(Audio().Music().playing);
    EXPECT_FLOAT_EQ(Audio().Music().volume, 0.4f);
    // Noted before the switch is touched: an equal count afterwards shows the track kept running
    // and was not begun again.
    const int starts = Audio().Music().starts;
    SoundManager::SetMusicOn(false);
    EXPECT_FLOAT_EQ(Audio().Music().volume, 0.f);
    EXPECT_TRUE(Audio().Music().playing);
    SoundManager::SetMusicOn(true);
    EXPECT_FLOAT_EQ(Audio().Music().volume, 0.4f);
    EXPECT_EQ(Audio().Music().starts, starts);
    EXPECT_EQ(Audio().Music().clipName, "KZmusic1");
}

TEST_F(SoundManagerTest, MusicStartsMutedWhenSwitchedOff) {
    // Stored directly and before the manager exists, so no change event can do the muting; the
    // stored value has to be read.
    PrefsStore::Instance().SetInt("musicOn", 0);
    SoundManager* m = Make();
    m->SetMusic(false, "KZmusic3");
    // The track runs even when muted, so switching music on later only has to raise the volume.
    EXPECT_TRUE(Audio().Music().playing);
    EXPECT_FLOAT_EQ(Audio().Music().volume, 0.f);
}

TEST_F(SoundManagerTest, SetMusicRestartsOnlyForAnotherTrack) {
    SoundManager* m = Make();
    // Starts are counted from here, so one made while the manager was set up would not matter.
    const int before = Audio().Music().starts;
    m->SetMusic(false, "KZmusic1");
    m->SetMusic(false, "KZmusic1");
    EXPECT_EQ(Audio().Music().starts - before, 1);
    m->SetMusic(true, "KZmusic1");
    EXPECT_EQ(Audio().Music().clipName, "KZmusicBoss");
    EXPECT_TRUE(Audio().Music().loop);
    // While the boss flag is set the key does not choose the clip, so another key leaves the boss
    // track running and the count at 2.
    m->SetMusic(true, "KZmusic2");
    EXPECT_EQ(Audio().Music().starts - before, 2);
    m->SetMusic(false, "KZmusic2");
    EXPECT_EQ(Audio().Music().clipName, "KZmusic2");
    EXPECT_EQ(Audio().Music().starts - before, 3);
}

TEST_F(SoundManagerTest, MusicPitch) {
    SoundManager* m = Make();
    m->SetMusic(false, "KZmusic1");
    m->PitchSlowMoMusic(0.25f);
    EXPECT_FLOAT_EQ(Audio().Music().pitch, 0.25f);
    m->PlayButtonClick();
    // A play record also notes the music's pitch at that moment, which shows the slowed pitch
    // survives a click.
    EXPECT_FLOAT_EQ(Audio().Plays().back().musicPitch, 0.25f);
    m->PitchSlowMoMusic(1.f);
    EXPECT_FLOAT_EQ(Audio().Music().pitch, 1.f);
    EXPECT_FLOAT_EQ(m->MusicPitch(), 1.f);
}

TEST_F(SoundManagerTest, LowPassSweeps) {
    SoundManager* m = Make();  // lowPassTimer 1 s
    EXPECT_FLOAT_EQ(m->LowPassCutoff(), 22000.f);
    m->SetLowPassValue(true);
    // Menus may open while time stands still: the sweep runs on unscaled time.
    Time::SetTimeScale(0.f);
    StepFor(0.5f, 0.05f);
    // Halfway is 11350 Hz. One 0.05 s step moves the cutoff by 1065 Hz, so a tolerance of 50
    // catches a sweep that is a single step early or late.
    EXPECT_NEAR(Audio().Music().lowPassHz, 22000.f + (700.f - 22000.f) * 0.5f, 50.f);
    EXPECT_FLOAT_EQ(Audio().Music().lowPassHz, m->LowPassCutoff());
    // 1.1 s have now passed, more than the sweep's 1 s, so the cutoff must rest exactly on its
    // target.
    StepFor(0.6f, 0.05f);
    EXPECT_FLOAT_EQ(Audio().Music().lowPassHz, 700.f);

    // A new sweep cancels the running one and starts from where the cutoff is.
    m->SetLowPassValue(false);
    StepFor(0.25f, 0.05f);
    const float quarter = Audio().Music().lowPassHz;
    // A quarter of the way up from 700 is 6025 Hz.
    EXPECT_NEAR(quarter, 700.f + (22000.f - 700.f) * 0.25f, 50.f);
    m->SetLowPassValue(true);
    Step(0.05f);
    // One step down from about 6025 Hz must already be lower. A sweep that restarted from 22000,
    // or an old one still rising, would be higher.
    EXPECT_LT(Audio().Music().lowPassHz, quarter);
    EXPECT_GT(Audio().Music().lowPassHz, 700.f);
    StepFor(1.1f, 0.05f);
    EXPECT_FLOAT_EQ(Audio().Music().lowPassHz, 700.f);

    // With no duration the cutoff is set within the call itself, so no step is needed before the
    // check.
    m->lowPassTimer = 0.f;
    m->SetLowPassValue(false);
    EXPECT_FLOAT_EQ(Audio().Music().lowPassHz, 22000.f);
}

TEST_F(SoundManagerTest, VibroSwitch) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        bool plays;
    };
    // Only a stored 0 turns vibration off; a missing value and other numbers, even negative ones,
    // leave it on.
    const Case cases[] = {
        {"nothing stored", false, 0, true}, {"stored 0", true, 0, false},  {"stored 1", true, 1, true},
        {"stored 7", true, 7, true},        {"stored -1", true, -1, true},
    };
    for (const Case& c : cases) {
        PrefsStore::Instance().DeleteAll();
        if (c.stored) PrefsStore::Instance().SetInt("IS_VIBRO_ON", c.value);
        // The recorder keeps its counts between cases, so without this the second pattern played
        // would count as two.
        haptics.Clear();
        VibroController::PlayVibro(HapticPattern::MediumImpact);
        EXPECT_EQ(haptics.Count(HapticPattern::MediumImpact), c.plays ? 1 : 0) << c.name;
        EXPECT_EQ(VibroController::IsVibroOn(), c.plays) << c.name;
    }
    // The setter writes without flushing.
    PrefsStore::Instance().Save();
    // The store has just been saved, so the dirty flag checked below can only come from this call.
    VibroController::SetVibroOn(false);
    EXPECT_EQ(PrefsStore::Instance().GetInt("IS_VIBRO_ON", -1), 0);
    EXPECT_TRUE(PrefsStore::Instance().IsDirty());
}

}  // namespace
}  // namespace lf

/*
 * Checks that the game's own sound table covers the keys played by name, and that music requests
 * reach the right clip. SoundContent builds a manager in the fixture's scene, the tests play keys
 * or set music through it, and the recording back end shows what came out. That back end outlives
 * the managers, so clip counts can be compared between two of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "content/audio/SoundBank.h"
#include "content/feedback/SoundContent.h"
#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"

namespace lf {
namespace {

class SoundContentTest : public SoundFixture {
protected:
    SoundManager* Add() { return SoundContent::AddSoundManager(scene->CreateObject("Managers")); }
};

TEST_F(SoundContentTest, TableHoldsEveryEffectKeyOnce) {
    LogCapture log;
    SoundManager* m = Add();
    EXPECT_FALSE(log.Contains("allready exist"));
    const SoundBank& bank = SoundContent::Bank();
    for (const char* key : {"KZclick", "KZappart", "KZenemygunS", "KZGunPulse", "KZcrush", "PsCombo"}) {
        EXPECT_TRUE(bank.Has(key)) << key;
    }
    // Music is the music source's, never a one-shot.
    m->PlaySound("KZmusic1", false);
    m->PlaySound("KZclick", false);
    // The music key left no record, so the click is the only entry.
    EXPECT_EQ(PlayedNames(), std::vector<std::string>{"KZclick"});
    // A second scene does not load the clips again.
    const int clips = Audio().ClipCount();
    // Destroying the parent object takes the first manager with it, so the second Add does not
    // meet a live one.
    GameObject::DestroyImmediate(m->GetGameObject()->GetTransform().Parent()->GetGameObject());
    Add();
    EXPECT_EQ(Audio().ClipCount(), clips);
}

// A key the game plays by name but the table lacks would play nothing, silently.
TEST_F(SoundContentTest, EveryKeyTheGamePlaysHasItsClips) {
    SoundManager* m = Add();
    std::vector<std::string_view> keys{SoundManager::ClickKey,     SoundManager::HitKey,
                                       SoundManager::EnemyGunKey,  SoundManager::EnemyGunSlowKey,
                                       SoundManager::ExplosionKey, SoundManager::ExplosionSlowKey};
    keys.insert(keys.end(), SoundKeys::All.begin(), SoundKeys::All.end());
    for (std::string_view key : keys) {
        Audio().ClearPlays();
        m->PlaySound(key, false);
        // Stops here on a silent key, because the next line reads the first record.
        ASSERT_EQ(Audio().Plays().size(), 1u) << key;
        // Only the start of the name is compared, since a key may have numbered clips: PsCombo
        // would accept PsCombo1.
        EXPECT_EQ(Audio().Plays()[0].clipName.substr(0, key.size()), key);
    }
}

TEST_F(SoundContentTest, LocationAndBossMusicComeFromTheBank) {
    SoundManager* m = Add();
    m->SetMusic(false, "KZmusic2");
    EXPECT_EQ(Audio().Music().clipName, "KZmusic2");
    EXPECT_TRUE(Audio().Music().playing);
    EXPECT_GT(Audio().Music().volume, 0.f);
    m->SetMusic(true, "KZmusic2");
    EXPECT_EQ(Audio().Music().clipName, "KZmusicBoss");
}

}  // namespace
}  // namespace lf

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "content/audio/SoundBank.h"
#include "content/feedback/SoundContent.h"
#include "content/feedback/SoundHooks.h"
#include "content/weapons/SceneWeaponHooks.h"
#include "content/weapons/WeaponsContent.h"
#include "core/MusicHooks.h"
#include "crews/CarViewHooks.h"
#include "crews/CrewHooks.h"
#include "feedback/SoundManager.h"
#include "road/FakeDropHooks.h"
#include "vehicles/VehicleHooks.h"
#include "weapons/WeaponHooks.h"

namespace lf {
namespace {

// Stands for the scene's other hooks (screens, camera): records what reaches it.
struct OtherHooks : VehicleHooks, FakeDropHooks {
    std::vector<bool> hints;
    int sounds = 0;
    void ShowDodgeHint(bool show) override { hints.push_back(show); }
    bool IsVisibleToCamera(glm::vec3 p) const override { return p.x < 10.f; }
    void PlaySound(std::string_view) override { ++sounds; }
};

class SoundContentTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        WeaponHooks::Install(&WeaponsContent::Hooks());
    }
    void TearDown() override {
        SoundFixture::TearDown();  // destroys the manager, which hands the hooks back
        WeaponHooks::Uninstall(&WeaponsContent::Hooks());
        VehicleHooks::Uninstall(&other);
        FakeDropHooks::Uninstall(&other);
    }
    SoundManager* Add() { return SoundContent::AddSoundManager(scene->CreateObject("Managers")); }

    OtherHooks other;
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
    EXPECT_EQ(PlayedNames(), std::vector<std::string>{"KZclick"});
    // A second scene does not load the clips again.
    const int clips = Audio().ClipCount();
    GameObject::DestroyImmediate(m->GetGameObject()->GetTransform().Parent()->GetGameObject());
    Add();
    EXPECT_EQ(Audio().ClipCount(), clips);
}

TEST_F(SoundContentTest, HooksReachTheManager) {
    Add();
    Step();
    CrewHooks::Get().PlaySound("KZappart");
    CrewHooks::Get().PlaySound("KZappart");  // inside its cooldown
    CrewHooks::Get().PlayEnemyGun();
    CrewHooks::Get().PlayEnemyGun();
    CrewHooks::Get().PlaySound("KZheadshot");
    WeaponHooks::Get().PlayChopSound("KZGunPulse");
    VehicleHooks::Get().PlaySound("KZhit");
    VehicleHooks::Get().PlaySound("KZcrush");
    CarViewHooks::Get().PlaySound("KZchange");
    FakeDropHooks::Get().PlaySound("KZcash");
    EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"KZappart", "KZenemygun", "KZheadshot", "KZGunPulse",
                                                       "KZhit", "KZcrush", "KZchange", "KZcash"}));
    EXPECT_EQ(RequestedVoices(), (std::vector<int>{0, 1, 5, 2, 3, 6, 7, 8}));

    Time::SetTimeScale(0.5f);
    Audio().ClearPlays();
    CrewHooks::Get().PlayExplosion();
    EXPECT_EQ(PlayedNames(), std::vector<std::string>{"KZexplosionS"});
}

TEST_F(SoundContentTest, HapticsFollowTheSwitch) {
    Add();
    for (bool on : {true, false}) {
        PrefsStore::Instance().SetInt("IS_VIBRO_ON", on ? 1 : 0);
        haptics.Clear();
        WeaponHooks::Get().LightImpact();
        FakeDropHooks::Get().PlayMediumVibro();
        VehicleHooks::Get().PlayHeavyVibro();
        const std::vector<HapticPattern> expected =
            on ? std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::MediumImpact,
                                            HapticPattern::HeavyImpact}
               : std::vector<HapticPattern>{};
        EXPECT_EQ(haptics.Played(), expected) << on;
    }
}

TEST_F(SoundContentTest, MusicHooks) {
    Add();
    MusicHooks::Get().SelectMusic(false, "KZmusic2");
    EXPECT_EQ(Audio().Music().clipName, "KZmusic2");
    EXPECT_TRUE(Audio().Music().playing);
    EXPECT_GT(Audio().Music().volume, 0.f);
    MusicHooks::Get().SelectMusic(true, "KZmusic2");
    EXPECT_EQ(Audio().Music().clipName, "KZmusicBoss");
    MusicHooks::Get().SetMusicPitch(0.3f);
    EXPECT_FLOAT_EQ(Audio().Music().pitch, 0.3f);
}

TEST_F(SoundContentTest, OtherHooksAreChainedEitherWayRound) {
    for (bool installedFirst : {true, false}) {
        if (installedFirst) {
            VehicleHooks::Install(&other);
            FakeDropHooks::Install(&other);
        }
        SoundManager* m = Add();
        if (!installedFirst) {
            // A builder that installs its hooks after the sound manager's.
            VehicleHooks::Install(&other);
            FakeDropHooks::Install(&other);
        }
        Step();
        other.hints.clear();
        other.sounds = 0;
        Audio().ClearPlays();
        VehicleHooks::Get().ShowDodgeHint(true);
        VehicleHooks::Get().PlaySound("KZcrush");
        EXPECT_EQ(other.hints, std::vector<bool>{true}) << installedFirst;
        EXPECT_EQ(other.sounds, 0) << installedFirst;
        EXPECT_EQ(Audio().PlayCount(), 1) << installedFirst;
        EXPECT_TRUE(FakeDropHooks::Get().IsVisibleToCamera({1.f, 0.f, 0.f}));
        EXPECT_FALSE(FakeDropHooks::Get().IsVisibleToCamera({20.f, 0.f, 0.f}));

        // Gone with its scene, the sound adapter hands the slots back.
        GameObject::DestroyImmediate(m->GetGameObject()->GetTransform().Parent()->GetGameObject());
        EXPECT_EQ(&VehicleHooks::Get(), static_cast<VehicleHooks*>(&other)) << installedFirst;
        EXPECT_EQ(&FakeDropHooks::Get(), static_cast<FakeDropHooks*>(&other)) << installedFirst;
        EXPECT_FALSE(CrewHooks::IsInstalled());
        EXPECT_FALSE(MusicHooks::IsInstalled());
        VehicleHooks::Uninstall(&other);
        FakeDropHooks::Uninstall(&other);
    }
}

}  // namespace
}  // namespace lf

/*
 * Checks how the player's car view builds its guns from held boosters, fires them, and changes
 * weapon when a clip runs out. SetUp fills the booster catalogue and the gun configs, with
 * ProbeGun templates that count calls instead of shooting. Tests usually give the player boosters,
 * make the view, select a gun and fire, then step time to see the change back to the machine gun.
 * Two static events, OnShotFired and OnPlayerSelectActiveGun, feed the fired and selections lists.
 * Clip state lives in the GunsManager configs, so it is shared by the views made in one test.
 */
#include "ViewFixture.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/ActiveGunSlot.h"
#include "weapons/BoostersManager.h"
#include "weapons/GunBase.h"
#include "weapons/GunsManager.h"

namespace lf {
namespace {

// Counts what the view asks of its guns.
class ProbeGun : public GunBase {
public:
    int bullets = 0;
    int stops = 0;
    void StartBullet(glm::vec3, ShootListener*, ShootHitType, bool) override { ++bullets; }
    void StopGun() override { ++stops; }
};

class PlayerGunsTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        guns = AddManager<GunsManager>("GunsManager");
        // The booster catalogue says which gun each booster grants.
        auto* boosters = AddManager<BoostersManager>("BoostersManager");
        for (auto [booster, gun] : {std::pair{BoosterType::Machinegun, GunType::MachineGun},
                                    std::pair{BoosterType::Minigun, GunType::Minigun},
                                    std::pair{BoosterType::Flamethrower, GunType::FlameThrower}})
            boosters->_boosterConfigs.push_back({EnumText(booster), "", booster, gun, {50, 100}});
        for (GunType t : {GunType::MachineGun, GunType::Minigun, GunType::FlameThrower}) {
            GunConfig c;
            c.type = t;
            // Deriving the cooldown from the type keeps the guns apart, so ShotCd shows which
            // config is in use.
            c.shotCD = 0.1f * static_cast<float>(t);
            // No test that empties a clip steps this far, so a reload never finishes by itself
            // here. The clip refill test raises the progress event by hand instead.
            c.reloadCD = 5.f;
            c.shotDelay = 0.25f;
            guns->_gunConfigs.push_back(c);
            // Each template carries a ProbeGun, which the unchecked cast in Gun() depends on.
            guns->allGuns.push_back({t, Template<GunBase>("Gun", [t](GameObject* root) {
                                         auto* g = root->AddComponent<ProbeGun>();
                                         g->currentGunType = t;
                                         return g;
                                     })});
        }
        shots = CarViewPlayer::OnShotFired.Subscribe([this](int size, int left, GunType t) {
            fired.push_back({size, left, t});
        });
        selected =
            GunsManager::OnPlayerSelectActiveGun.Subscribe([this](GunType t) { selections.push_back(t); });
    }

    CarViewPlayer* MakePlayer() {
        auto* v = MakeView<CarViewPlayer>(0, "PlayerView");
        // The socket must be set before OnCarCreated, because the guns are built there and the
        // fake gun root is expected under it.
        v->gunSocket = &v->GetGameObject()->CreateChild("GunSocket")->GetTransform();
        v->OnCarCreated(Health(CarType::Player));
        return v;
    }
    // The cast is unchecked and FindGun gives null for a gun the car lacks, so ask only for guns
    // the car holds.
    static ProbeGun* Gun(CarViewPlayer* v, GunType t) { return static_cast<ProbeGun*>(v->FindGun(t)); }
    // Asks for one shot from the selected gun. No time passes between calls, so shots fired back
    // to back show that this call doesn't enforce the shot cooldown.
    void Fire(CarViewPlayer* v) {
        v->StartCurrentGunBullet(glm::vec3(0.f, 0.f, 10.f), nullptr, ShootHitType::CarHit, true);
    }

    struct Shot {
        int size, left;
        GunType type;
        // The defaulted comparison lets EXPECT_EQ check a whole list of shots at once.
        bool operator==(const Shot&) const = default;
    };
    GunsManager* guns = nullptr;
    Subscription shots, selected;
    std::vector<Shot> fired;
    std::vector<GunType> selections;
};

TEST_F(PlayerGunsTest, TheMachineGunComesFirstAndTheHeldBoostersAreReady) {
    Player()->AddGun(BoosterType::Minigun, 3);
    Player()->AddGun(BoosterType::Health, 1);  // no gun: ignored
    auto* v = MakePlayer();
    // The count is the machine gun, which needs no booster, plus the Minigun. The Health booster
    // adds nothing.
    ASSERT_EQ(v->CurrentGuns().size(), 2u);
    EXPECT_EQ(v->CurrentSelectedGun(), v->FindGun(GunType::MachineGun));
    EXPECT_TRUE(v->FindGun(GunType::MachineGun)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(v->FindGun(GunType::Minigun)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(selections.back(), GunType::MachineGun);
    EXPECT_EQ(v->FindGun(GunType::Minigun)->CurrentConfig, guns->GetGunConfigByType(GunType::Minigun));
    // The held booster count becomes the clip when the car is created.
    EXPECT_EQ(guns->GetGunConfigByType(GunType::Minigun)->clipLeft, 3);
    ASSERT_NE(v->FakeGunRoot(), nullptr);
    EXPECT_EQ(v->FakeGunRoot()->GetGameObject()->Name(), "fakeGun");
    EXPECT_EQ(v->FakeGunRoot()->Parent(), v->gunSocket);
    EXPECT_FLOAT_EQ(v->ShotCd(), 0.1f);
    EXPECT_FLOAT_EQ(v->ShotDelay(), 0.25f);
    EXPECT_EQ(v->BulletStartRoot(), &v->FindGun(GunType::MachineGun)->GetTransform());
}

TEST_F(PlayerGunsTest, TheMachineGunNeverRunsDry) {
    auto* v = MakePlayer();
    for (int i = 0; i < 50; ++i) Fire(v);
    EXPECT_EQ(Gun(v, GunType::MachineGun)->bullets, 50);
    // The machine gun has no clip to count down, so it raises no OnShotFired event at all.
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(v->IsChangingWeapon());
}

TEST_F(PlayerGunsTest, AnEmptiedClipReloadsAndTheMachineGunReturnsAfterOneSecond) {
    Player()->AddGun(BoosterType::Minigun, 3);
    auto* v = MakePlayer();
    v->OnGunSelected(BoosterType::Minigun, GunType::Minigun, 3);
    ASSERT_EQ(v->CurrentSelectedGun(), v->FindGun(GunType::Minigun));
    EXPECT_FALSE(v->FindGun(GunType::MachineGun)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(sounds->Played().back(), "KZchange");

    // The left value counts down 2, 1, 0 against a fixed size of 3. The shot that reaches 0 also
    // starts the reload, stops the gun once and begins the weapon change.
    for (int i = 0; i < 3; ++i) Fire(v);
    const std::vector<Shot> expected = {
        {3, 2, GunType::Minigun}, {3, 1, GunType::Minigun}, {3, 0, GunType::Minigun}};
    EXPECT_EQ(fired, expected);
    EXPECT_TRUE(guns->IsGunOnCd(GunType::Minigun));
    EXPECT_EQ(Gun(v, GunType::Minigun)->stops, 1);
    EXPECT_TRUE(v->IsChangingWeapon());

    // Shots asked for during the change are dropped.
    StepFor(0.9f);
    Fire(v);
    EXPECT_TRUE(v->IsChangingWeapon());
    // The extra shot reached neither gun: the Minigun stays at its 3 bullets and the machine gun
    // at none.
    EXPECT_EQ(Gun(v, GunType::Minigun)->bullets, 3);
    EXPECT_EQ(Gun(v, GunType::MachineGun)->bullets, 0);

    // This brings the wait to 1.1 seconds, just past the one second the change lasts.
    StepFor(0.2f);
    EXPECT_FALSE(v->IsChangingWeapon());
    EXPECT_EQ(v->CurrentSelectedGun(), v->FindGun(GunType::MachineGun));
    EXPECT_EQ(selections.back(), GunType::MachineGun);
    Fire(v);
    EXPECT_EQ(Gun(v, GunType::MachineGun)->bullets, 1);
}

TEST_F(PlayerGunsTest, TheChangeCountsUnscaledTime) {
    Player()->AddGun(BoosterType::Minigun, 1);
    auto* v = MakePlayer();
    v->OnGunSelected(BoosterType::Minigun, GunType::Minigun, 1);
    // If the wait followed scaled time, 1.1 seconds would count as only 0.275 and the change would
    // still be running.
    Time::SetTimeScale(0.25f);
    Fire(v);
    ASSERT_TRUE(v->IsChangingWeapon());
    StepFor(1.1f);
    EXPECT_FALSE(v->IsChangingWeapon());
    Time::SetTimeScale(1.f);
}

TEST_F(PlayerGunsTest, PickingAGunDuringTheChangeEndsIt) {
    Player()->AddGun(BoosterType::Minigun, 1);
    Player()->AddGun(BoosterType::Flamethrower, 5);
    auto* v = MakePlayer();
    v->OnGunSelected(BoosterType::Minigun, GunType::Minigun, 1);
    Fire(v);
    ASSERT_TRUE(v->IsChangingWeapon());
    v->OnGunSelected(BoosterType::Flamethrower, GunType::FlameThrower, 5);
    EXPECT_FALSE(v->IsChangingWeapon());
    // Long enough for the one-second change to have finished if it had been left running.
    StepFor(1.5f);
    // The old routine is gone: it doesn't swap the flame thrower for the machine gun.
    EXPECT_EQ(v->CurrentSelectedGun(), v->FindGun(GunType::FlameThrower));
}

TEST_F(PlayerGunsTest, AReloadedGunGetsItsClipBack) {
    Player()->AddGun(BoosterType::Minigun, 2);
    auto* v = MakePlayer();
    v->OnGunSelected(BoosterType::Minigun, GunType::Minigun, 2);
    Fire(v);
    Fire(v);
    EXPECT_EQ(guns->GetGunConfigByType(GunType::Minigun)->clipLeft, 0);
    // The flag tells whether the reload is over. Progress with false must leave the clip empty,
    // and only true refills it to the 2 that the player holds.
    GunsManager::OnCooldownProgress.Invoke(GunType::Minigun, false, 0.5f);
    EXPECT_EQ(guns->GetGunConfigByType(GunType::Minigun)->clipLeft, 0);
    GunsManager::OnCooldownProgress.Invoke(GunType::Minigun, true, 0.f);
    EXPECT_EQ(guns->GetGunConfigByType(GunType::Minigun)->clipLeft, 2);
}

TEST_F(PlayerGunsTest, ABoosterForAGunOnTheCarSelectsItAndKeepsItsClip) {
    Player()->AddGun(BoosterType::Minigun, 4);
    auto* v = MakePlayer();
    v->OnGunSelected(BoosterType::Minigun, GunType::Minigun, 4);
    Fire(v);
    // Goes back to the machine gun first, so that the booster below has a selection to change.
    v->OnGunSelected(BoosterType::None, GunType::MachineGun, 0);

    Player()->AddGun(BoosterType::Minigun, 10);  // raises OnNewGunAdded
    EXPECT_EQ(v->CurrentGuns().size(), 2u);
    EXPECT_EQ(v->CurrentSelectedGun(), v->FindGun(GunType::Minigun));
    // One shot took the clip from 4 to 3. Picking up the booster again must not refill it during
    // the level.
    EXPECT_EQ(guns->GetGunConfigByType(GunType::Minigun)->clipLeft, 3);

    // The next level's car takes the held count as its clip.
    auto* next = MakePlayer();
    // The clip is 10, the count from the second AddGun, and not 4 + 10.
    EXPECT_EQ(next->FindGun(GunType::Minigun)->CurrentConfig->clipLeft, 10);
}

TEST_F(PlayerGunsTest, ANewGunBoosterAddsAndSelectsTheGun) {
    auto* v = MakePlayer();
    // The view already exists here, so the gun has to be added through the event and not by
    // OnCarCreated.
    Player()->AddGun(BoosterType::Flamethrower, 6);
    ASSERT_NE(v->FindGun(GunType::FlameThrower), nullptr);
    EXPECT_EQ(v->CurrentSelectedGun(), v->FindGun(GunType::FlameThrower));
    EXPECT_EQ(v->ClipSize(), 6);
    EXPECT_FALSE(v->FindGun(GunType::MachineGun)->GetGameObject()->ActiveSelf());
}

TEST_F(PlayerGunsTest, TheGunStripPicksAGunAndTheCatalogueSaysWhichGunABoosterIs) {
    Player()->AddGun(BoosterType::Minigun, 4);
    Player()->AddGun(BoosterType::ZBeam, 9);  // no catalogue entry: no gun
    auto* v = MakePlayer();
    EXPECT_EQ(v->CurrentGuns().size(), 2u);
    EXPECT_EQ(v->FindGun(GunType::ZBeam), nullptr);
    // Raised through the static event and not by a call on the view, which shows that the view
    // listens to the gun strip itself.
    ActiveGunSlot::OnGunSelected.Invoke(BoosterType::Minigun, GunType::Minigun, 4);
    EXPECT_EQ(v->CurrentSelectedGun(), v->FindGun(GunType::Minigun));
    EXPECT_EQ(selections.back(), GunType::Minigun);
}

TEST_F(PlayerGunsTest, ARoadPushShowsSparksForThreeSeconds) {
    auto* v = MakePlayer();
    v->_sparksHit = v->GetGameObject()->CreateChild("Sparks");
    auto* ps = v->_sparksHit->CreateChild("Burst")->AddComponent<ParticleSystem>();
    v->_sparksHit->SetActive(false);
    v->OnCarRoadPush();
    EXPECT_TRUE(v->_sparksHit->ActiveSelf());
    EXPECT_TRUE(ps->IsPlaying());
    StepFor(2.f);
    v->OnCarRoadPush();  // a second push restarts the wait
    // Four seconds have passed since the first push, whose own wait would have ended at three. The
    // second push, made at two seconds, keeps the sparks on until five.
    StepFor(2.f);
    EXPECT_TRUE(v->_sparksHit->ActiveSelf());
    StepFor(1.2f);
    EXPECT_FALSE(v->_sparksHit->ActiveSelf());
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// A view that is hidden during a change must still finish it later. If hiding stopped the wait but
// left the changing flag set, every later shot would be dropped.
TEST_F(PlayerGunsTest, HidingTheCarDuringAChangeDoesNotLeaveItUnableToFire) {
    Player()->AddGun(BoosterType::Minigun, 1);
    auto* v = MakePlayer();
    v->OnGunSelected(BoosterType::Minigun, GunType::Minigun, 1);
    Fire(v);
    ASSERT_TRUE(v->IsChangingWeapon());
    v->SetViewVisible(false);
    StepFor(0.5f);
    v->SetViewVisible(true);
    // Counted from the moment the car shows again, so it is enough whether the wait resumes or
    // starts over.
    StepFor(1.1f);
    EXPECT_FALSE(v->IsChangingWeapon());
    EXPECT_EQ(v->CurrentSelectedGun(), v->FindGun(GunType::MachineGun));
}

}  // namespace
}  // namespace lf

/*
 * Checks the hit listeners on vehicle parts, gas cans, money boxes and characters: the health each
 * kind gets, the damage multipliers, the hit sound and the outline flash. Listeners are built bare
 * on scene objects, given health with SetListenerHP and hit with OnShotHitted. Multipliers and the
 * roof's health come from remote values with defaults. The sound cooldown is shared by all parts
 * of one game, while each part keeps its own flash, and both run on real time.
 */
#include <gtest/gtest.h>

#include "CrewFixture.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "crews/ShootGasCanListener.h"
#include "crews/ShootMoneyBoxListener.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace lf {
namespace {

class ListenerTest : public CrewFixture {
protected:
    // The renderer is added before the listener, so it is there whenever the listener looks for
    // it. Without one the part has nothing to outline.
    template <class L>
    L* Make(bool withRenderer = true) {
        GameObject* go = scene->CreateObject("Part");
        if (withRenderer) go->AddComponent<MeshRenderer>();
        return go->AddComponent<L>();
    }
};

// All kinds are offered 30 health. Plain listeners, parts and characters take it, a roof takes 5
// instead, and gas cans and money boxes take 1 and have a part multiplier of 0. The calls go
// through the ShootListener base, so each kind has to answer by its own override.
TEST_F(ListenerTest, HealthAndMultipliersPerKind) {
    struct Case {
        const char* name;
        ShootListener* listener;
        float partHp;
        float hp;
        float mpPart;
    };
    // Made outside the table because isRoof has to be set before SetListenerHP picks the health.
    auto* roof = Make<ShootCarPartListener>();
    roof->isRoof = true;
    const Case cases[] = {
        {"plain", Make<ShootListener>(), 30.f, 30.f, 2.f},
        {"part", Make<ShootCarPartListener>(), 30.f, 30.f, 2.f},
        {"roof part", roof, 30.f, 5.f, 2.f},
        {"gas can", Make<ShootGasCanListener>(), 30.f, 1.f, 0.f},
        {"money box", Make<ShootMoneyBoxListener>(), 30.f, 1.f, 0.f},
        {"character", Make<ShootDriverListener>(), 30.f, 30.f, 2.f},
    };
    for (const Case& c : cases) {
        c.listener->SetListenerHP(c.partHp);
        EXPECT_FLOAT_EQ(c.listener->CurrentHp, c.hp) << c.name;
        EXPECT_FLOAT_EQ(c.listener->HitMPPart(), c.mpPart) << c.name;
        EXPECT_FLOAT_EQ(c.listener->HitMPChar(), 2.f) << c.name;
        EXPECT_FLOAT_EQ(c.listener->HitMPCharHead(), 3.f) << c.name;
    }
}

TEST_F(ListenerTest, RemoteValuesAreReadAtUse) {
    auto* roof = Make<ShootCarPartListener>();
    roof->isRoof = true;
    // Set after the roof was made, so values cached at creation would fail here. The roof then
    // takes 12 rather than the 30 it is offered.
    SetRemote(R"({"CarRoofHP": 12, "HitMPPart": 1.5, "HitMPChar": 4, "HitMPCharHead": 6})");
    roof->SetListenerHP(30.f);
    EXPECT_FLOAT_EQ(roof->CurrentHp, 12.f);
    EXPECT_FLOAT_EQ(roof->HitMPPart(), 1.5f);
    EXPECT_FLOAT_EQ(roof->HitMPChar(), 4.f);
    EXPECT_FLOAT_EQ(roof->HitMPCharHead(), 6.f);
}

// 15 - 10 - 10 = -5: the second hit still counts in full and nothing stops at zero.
TEST_F(ListenerTest, HitsTakeHealthBelowZero) {
    auto* part = Make<ShootCarPartListener>();
    part->SetListenerHP(15.f);
    part->OnShotHitted(10.f);
    part->OnShotHitted(10.f);
    EXPECT_FLOAT_EQ(part->CurrentHp, -5.f);
}

// While its cover has health the drop ignores even a hit of 50 and keeps its 1 health. The cover's
// 20 health is then shot to 0, which is enough to count as gone, and a hit of 3 takes the drop to
// -2.
TEST_F(ListenerTest, CoveredSupplyDropIgnoresHitsUntilTheCoverIsGone) {
    for (bool moneyBox : {false, true}) {
        auto* cover = Make<ShootCarPartListener>();
        cover->SetListenerHP(20.f);
        ShootCarPartListener* drop = nullptr;
        // waitForDestroy is set through the concrete type; after that both kinds are handled
        // through their common base.
        if (moneyBox) {
            auto* m = Make<ShootMoneyBoxListener>();
            m->waitForDestroy = cover;
            drop = m;
        } else {
            auto* g = Make<ShootGasCanListener>();
            g->waitForDestroy = cover;
            drop = g;
        }
        drop->SetListenerHP(30.f);
        Step();
        drop->OnShotHitted(50.f);
        EXPECT_FLOAT_EQ(drop->CurrentHp, 1.f) << moneyBox;
        EXPECT_FALSE(drop->Hitted()) << moneyBox;
        cover->OnShotHitted(20.f);
        drop->OnShotHitted(3.f);
        EXPECT_LE(drop->CurrentHp, 0.f) << moneyBox;
        EXPECT_TRUE(drop->Hitted()) << moneyBox;
    }
}

// Two parts share one cooldown: a sounds at 0 s, b stays silent at 0.05 s, and a sounds again at
// 0.25 s. At quarter speed only about 0.06 s of game time has passed by then.
TEST_F(ListenerTest, HitSoundAtMostOncePerCooldownOfRealTime) {
    auto* a = Make<ShootCarPartListener>();
    auto* b = Make<ShootCarPartListener>();
    Time::SetTimeScale(0.25f);  // the cooldown is real time
    Step();
    a->OnShotHitted(1.f);
    StepFor(0.05f);
    b->OnShotHitted(1.f);
    EXPECT_EQ(sounds->Count("KZappart"), 1);
    StepFor(0.2f);
    a->OnShotHitted(1.f);
    EXPECT_EQ(sounds->Count("KZappart"), 2);
}

// The cooldown belongs to one game: a game that ran longer before must not keep the next one's
// hits silent until its clock catches up.
TEST_F(ListenerTest, ANewGameHearsItsFirstHitWhateverTheGameBeforeHeard) {
    // Moves the clock to 30 s, so the sound time remembered from this hit lies far ahead of the
    // new game's clock.
    Time::BeginFrame(30.f);
    Make<ShootCarPartListener>()->OnShotHitted(1.f);
    ASSERT_EQ(sounds->Count("KZappart"), 1);
    // Ends one game and begins another inside a single test; the framework's own TearDown then
    // closes the second.
    TearDown();
    SetUp();
    Step();
    Make<ShootCarPartListener>()->OnShotHitted(1.f);
    EXPECT_EQ(sounds->Count("KZappart"), 1);
}

TEST_F(ListenerTest, FlashLastsATenthOfRealTimeInSlowMotion) {
    auto* part = Make<ShootCarPartListener>();
    Step();
    auto* renderer = part->GetComponent<MeshRenderer>();
    ASSERT_TRUE(part->DisplayOutline());
    EXPECT_FALSE(renderer->OutlineEnabled());
    // The width is set up in advance, while the outline itself is still off.
    EXPECT_FLOAT_EQ(renderer->OutlineWidth(), 5.f);

    Time::SetTimeScale(0.5f);
    part->OnShotHitted(1.f);
    EXPECT_TRUE(renderer->OutlineEnabled());
    StepFor(0.05f);
    part->OnShotHitted(1.f);  // a hit during the flash does not extend it
    EXPECT_TRUE(part->Hitted());
    StepFor(0.05f);
    Step();  // the frame that notices the time is up
    EXPECT_FALSE(part->Hitted());
    EXPECT_FALSE(renderer->OutlineEnabled());
}

// Three separate reasons keep a part from flashing: it cannot be dropped, it has no renderer, or
// the remote HitOutline is 0.
TEST_F(ListenerTest, PartsThatNeverFlash) {
    auto* fixed = Make<ShootCarPartListener>();
    fixed->canBeDroped = false;
    auto* bare = Make<ShootCarPartListener>(false);
    Step();
    for (ShootCarPartListener* p : {fixed, bare}) {
        p->OnShotHitted(1.f);
        EXPECT_FALSE(p->Hitted());
    }
    EXPECT_FALSE(fixed->GetComponent<MeshRenderer>()->OutlineEnabled());
    EXPECT_FALSE(bare->DisplayOutline());

    SetRemote(R"({"HitOutline": 0})");
    // Made after the remote value changed, so that its set-up already sees the outline switched
    // off.
    auto* off = Make<ShootCarPartListener>();
    Step();
    off->OnShotHitted(1.f);
    EXPECT_FALSE(off->DisplayOutline());
    EXPECT_FALSE(off->GetComponent<MeshRenderer>()->OutlineEnabled());
}

}  // namespace
}  // namespace lf

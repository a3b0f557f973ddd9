/*
 * Checks how a car view comes apart and how a single piece falls off. The first group calls
 * DropAllParts on whole views and sorts the parts into those that flew off and those that ride
 * with the body. The second group drives PartDropManager and FakeDrop directly: which settings are
 * picked, what happens without settings, and how a piece detaches, spins, swaps its look or
 * freezes. Random numbers are seeded where a share of the parts is drawn.
 */
#include <algorithm>

#include "ViewFixture.h"
#include "platform/core/Log.h"

namespace lf {
namespace {

class BlowApartTest : public ViewFixture {
protected:
    // The shared tables detach with a delay of 0, so Count can be called right after DropAllParts
    // without stepping the scene.
    void SetUp() override {
        ViewFixture::SetUp();
        Tables();
    }

    struct Outcome {
        int launched = 0;  // flew off on their own
        int withBody = 0;  // ride off with the car body
    };
    // Puts a part in at most one group, testing for launched first. A part that neither flew off
    // nor hangs under the body is left out, so a sum equal to the number of parts shows that none
    // was left behind.
    static Outcome Count(CarViewBase* v) {
        Outcome o;
        const Transform* body = &v->carCaseRoot->GetTransform();
        for (const CarParts& p : v->currentParts) {
            if (p.drop->Droped() && p.drop->IsDetached())
                ++o.launched;
            else if (p.drop->GetTransform().Parent() == body)
                ++o.withBody;
        }
        return o;
    }
};

// Truncation of n x [0.4, 0.7]: 10 parts give 4 to 7, 20 give 8 to 14.
TEST_F(BlowApartTest, AnEnemyLaunchesFortyToSeventyPercentOfItsLooseParts) {
    struct Case {
        int parts, min, max;
    } cases[] = {{10, 4, 7}, {20, 8, 14}};
    for (const Case& c : cases) {
        // Starting at the opposite ends lets the first seed set both values.
        int lowest = c.parts, highest = 0;
        for (uint32_t seed = 1; seed <= 150; ++seed) {
            // Fixed seeds make the 150 draws repeatable, and the seed in the message is enough to
            // replay a failure.
            Random::InitState(seed);
            auto* v = MakeView<CarViewEnemy>(c.parts);
            v->OnCarCreated(Health(CarType::CarOne));
            v->DestroyCar();
            v->DropAllParts(false, false);
            const Outcome o = Count(v);
            ASSERT_GE(o.launched, c.min) << "seed " << seed;
            ASSERT_LE(o.launched, c.max) << "seed " << seed;
            EXPECT_EQ(o.launched + o.withBody, c.parts) << "seed " << seed;
            EXPECT_TRUE(v->carCaseRoot->Droped());
            for (const CarParts& p : v->currentParts) EXPECT_TRUE(p.partShootListener->IsPartDroped);
            lowest = std::min(lowest, o.launched);
            highest = std::max(highest, o.launched);
            // Removes the view at once, so the cars of 150 seeds do not pile up in the scene.
            GameObject::DestroyImmediate(v->GetGameObject());
        }
        // The range is used, not one fixed share; the top only comes with a draw of exactly 0.7.
        EXPECT_EQ(lowest, c.min);
        EXPECT_GE(highest, c.max - 1);
    }
}

// The enemy's 40 to 70 percent share does not apply here: all ten parts fly and none is left to
// ride with the body.
TEST_F(BlowApartTest, ThePlayerLosesEveryLoosePart) {
    auto* v = MakeView<CarViewPlayer>(10);
    v->OnCarCreated(Health(CarType::Player));
    v->DropAllParts(false, true);
    EXPECT_EQ(Count(v).launched, 10);
    EXPECT_TRUE(v->carCaseRoot->Droped());
}

TEST_F(BlowApartTest, PartsShotOffEarlierAreNotCountedAgain) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        auto* v = MakeView<CarViewEnemy>(14);
        v->OnCarCreated(Health(CarType::CarOne));
        // Four shot off in the fight: ten remain, so 4 to 7 more fly.
        for (int i = 0; i < 4; ++i) {
            // Both halves of a shot-off part are set by hand: the piece itself is dropped and its
            // listener is marked, so the two agree before the car blows up.
            v->currentParts[i].drop->DropPart(v->GetTransform().Position(), false);
            v->currentParts[i].partShootListener->IsPartDroped = true;
        }
        v->DropAllParts(false, false);
        const Outcome o = Count(v);
        // Count also sees the four dropped earlier, so they are taken off first. A share drawn
        // from all 14 parts would allow up to 9, which the upper bound of 7 rules out.
        EXPECT_GE(o.launched - 4, 4) << "seed " << seed;
        EXPECT_LE(o.launched - 4, 7) << "seed " << seed;
        EXPECT_EQ(o.launched + o.withBody, 14);
        GameObject::DestroyImmediate(v->GetGameObject());
    }
}

// The lamp is not in currentParts, so Count would not see it; its active flag and parent are
// checked instead.
TEST_F(BlowApartTest, BlownUpLampsAreSwitchedOffAndRideWithTheBody) {
    auto* v = MakeView<CarViewEnemy>(3);
    Transform* lamp = &v->GetGameObject()->CreateChild("Lamp")->GetTransform();
    v->disableOnBlow.push_back(lamp);
    v->OnCarCreated(Health(CarType::CarOne));
    v->DropAllParts(false, false);
    EXPECT_FALSE(lamp->GetGameObject()->ActiveSelf());
    EXPECT_EQ(lamp->Parent(), &v->carCaseRoot->GetTransform());
}

TEST_F(BlowApartTest, AKilledDriverSendsTheWholeCarOffInOnePiece) {
    auto* v = MakeView<CarViewEnemy>(5);
    v->OnCarCreated(Health(CarType::CarOne));
    // The first flag alone changes the outcome: with it set, the share launched on their own is
    // zero and all five parts go under the body, which still drops.
    v->DropAllParts(true, false);
    const Outcome o = Count(v);
    EXPECT_EQ(o.launched, 0);
    EXPECT_EQ(o.withBody, 5);
    EXPECT_TRUE(v->carCaseRoot->Droped());
}

TEST_F(BlowApartTest, CleaningBringsFlownPiecesBackUnderTheView) {
    // A player view is used because all of its parts fly, so part 0 is sure to be detached before
    // the cleaning.
    auto* v = MakeView<CarViewPlayer>(4);
    v->OnCarCreated(Health(CarType::Player));
    v->DropAllParts(false, true);
    ASSERT_TRUE(v->currentParts[0].drop->IsDetached());
    v->CleanCarView();
    for (const CarParts& p : v->currentParts) EXPECT_EQ(p.drop->GetTransform().Parent(), v->partsRoot);
}

class PartDropTest : public ViewFixture {};

// One side gets two push entries: one not enabled for an ordinary drop and one enabled for a
// finishing drop. Only the second may be returned.
TEST_F(PartDropTest, SettingsAreChosenBySideAndFinishFlag) {
    auto* m = AddManager<PartDropManager>("Tables");
    DropDefaults left;
    left.type = DropType::LeftPart;
    PushDrop disabled;
    disabled.onFinish = false;
    PushDrop finishOnly;
    finishOnly.enabled = true;
    finishOnly.onFinish = true;
    left._pushConfigs = {disabled, finishOnly};
    m->_dropConfig.push_back(left);

    // Null comes back in three cases: the matching entry is not enabled, the side has no table,
    // or, as for the rotation below, the list is empty. Callers must be ready for it.
    EXPECT_EQ(m->GetPushConfig(DropType::LeftPart, false), nullptr);
    EXPECT_EQ(m->GetPushConfig(DropType::RightPart, true), nullptr);
    const PushDrop* p = m->GetPushConfig(DropType::LeftPart, true);
    ASSERT_NE(p, nullptr);
    // Equal bounds: always the default 4.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(p->DropForce(), 4.f);
    EXPECT_EQ(m->GetRotateConfig(DropType::LeftPart, true), nullptr);
}

// Two separate entries for the same side, with forces 1 and 2, must both be drawn from; taking
// just the first entry would never give 2.
TEST_F(PartDropTest, SettingsOfOneSideArePooledOverItsEntries) {
    auto* m = AddManager<PartDropManager>("Tables");
    for (float force : {1.f, 2.f}) {
        DropDefaults d;
        d.type = DropType::RightPart;
        PushDrop p;
        p.enabled = true;
        p.dropForceMin = p.dropForceMax = force;
        d._pushConfigs.push_back(p);
        m->_dropConfig.push_back(d);
    }
    // Indexed by the force as a whole number, so slots 1 and 2 are used and slot 0 is not. With an
    // even draw, 50 tries would miss one of them with a chance of about 2 in 2^50.
    bool saw[3] = {};
    for (int i = 0; i < 50; ++i)
        saw[static_cast<int>(m->GetPushConfig(DropType::RightPart, false)->DropForce())] = true;
    EXPECT_TRUE(saw[1] && saw[2]);
}

TEST_F(PartDropTest, APieceWithoutSettingsLogsAndStillFalls) {
    std::vector<std::string> lines;
    auto old = Log::GetSink();
    // The sink holds a reference to the local vector, so the old sink has to be put back before
    // the vector goes away.
    Log::SetSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    FakeDrop* d = MakeDrop(scene->CreateObject("Car"), "Door", DropType::RightPart);
    d->DropPart(glm::vec3(0.f), false);
    Log::SetSink(old);
    EXPECT_TRUE(d->Droped());
    EXPECT_FALSE(d->PartBody()->IsKinematic());
    // MakeDrop put the piece on layer 1; dropping moves it to layer 3 even when there are no
    // settings.
    EXPECT_EQ(d->GetGameObject()->Layer(), 3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NO PUSH CONFIG RightPart | False"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NO ROTATE CONFIG RightPart | False"), lines.end());
}

TEST_F(PartDropTest, SidelessAndSwitcherPieces) {
    Tables();
    GameObject* car = scene->CreateObject("Car");
    // A piece of side None ignores the drop completely, so its lamp stays on too.
    FakeDrop* fixed = MakeDrop(car, "Frame", DropType::None);
    fixed->disableOnDrop = car->CreateChild("FrameLamp");
    fixed->DropPart(glm::vec3(0.f), false);
    EXPECT_FALSE(fixed->Droped());
    EXPECT_TRUE(fixed->disableOnDrop->ActiveSelf());

    FakeDrop* sw = MakeDrop(car, "Hood", DropType::CentrePart);
    sw->isSwitcher = true;
    sw->switchTo = car->CreateChild("HoodBroken");
    sw->disableOnDrop = car->CreateChild("HoodLamp");
    Step();  // start hides the broken look
    EXPECT_FALSE(sw->switchTo->ActiveSelf());
    // On an ordinary drop a switcher shows its broken look and hides itself in place, without
    // leaving the car. The lamp goes off as it does for a lost piece.
    sw->DropPart(glm::vec3(0.f), false);
    EXPECT_TRUE(sw->switchTo->ActiveSelf());
    EXPECT_FALSE(sw->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(sw->IsDetached());
    EXPECT_FALSE(sw->disableOnDrop->ActiveSelf());

    // On a finishing drop a switcher flies like any piece.
    FakeDrop* sw2 = MakeDrop(car, "Trunk", DropType::CentrePart);
    sw2->isSwitcher = true;
    sw2->switchTo = car->CreateChild("TrunkBroken");
    sw2->DropPart(glm::vec3(0.f), true);
    EXPECT_TRUE(sw2->Droped());
    EXPECT_TRUE(sw2->IsDetached());
}

TEST_F(PartDropTest, AShotOffPieceDetachesLateThenFliesAndSpins) {
    auto* m = AddManager<PartDropManager>("Tables");
    DropDefaults d;
    d.type = DropType::LeftPart;
    PushDrop push;
    push.enabled = true;  // defaults: detach after 0.4 s, force 4
    push.dropVector = {-1.f, 2.f, 0.f};
    RotateDrop spin;
    spin.enabled = true;
    spin.rotateVector = {0.f, 0.f, 1.f};
    spin.rotateTimeMin = spin.rotateTimeMax = 0.5f;
    spin.rotateForceMin = spin.rotateForceMax = 90.f;
    d._pushConfigs.push_back(push);
    d._rotateConfigs.push_back(spin);
    m->_dropConfig.push_back(d);

    GameObject* car = scene->CreateObject("Car");
    FakeDrop* door = MakeDrop(car, "Door", DropType::LeftPart);
    // The push acts at once, while the piece is still attached: one step later it already moves
    // along the drop vector, to negative x and up.
    door->DropPart(glm::vec3(0.f), false);
    Step();
    const glm::vec3 v = door->PartBody()->Velocity();
    EXPECT_LT(v.x, 0.f);
    EXPECT_GT(v.y, 0.f);
    // About 0.27 s have passed with the first step, short of the 0.4 s detach time. The next 0.3 s
    // bring it to about 0.57 s, past both the detaching and the 0.5 s spin.
    StepFor(0.25f);
    EXPECT_FALSE(door->IsDetached());
    StepFor(0.3f);
    EXPECT_TRUE(door->IsDetached());
    EXPECT_EQ(door->GetGameObject()->Layer(), 3);
    // The tween's 90 degrees about z, on top of whatever physics adds.
    const glm::vec3 right = door->GetTransform().Right();
    // A quarter turn about z takes the right vector from (1, 0, 0) to (0, 1, 0), so x ends near 0.
    // The bound of 0.5 leaves room for the physics.
    EXPECT_LT(std::abs(right.x), 0.5f);
}

TEST_F(PartDropTest, DebrisBelowTheRoadFreezes) {
    Tables();
    FakeDrop* d = MakeDrop(scene->CreateObject("Car"), "Door", DropType::LeftPart);
    d->DropPart(glm::vec3(0.f), false);
    // Moved by hand, so the test need not wait for a real fall.
    d->GetTransform().SetPosition({0.f, -20.f, 0.f});
    StepFor(0.1f);
    // Still seen by the default camera: frozen in place, no longer counted as dropped.
    EXPECT_TRUE(d->PartBody()->IsKinematic());
    EXPECT_FALSE(d->Droped());
    EXPECT_TRUE(d->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace lf

/*
 * Checks how a crew character turns into a ragdoll. The fixture registers a full drop set for the
 * gunner and an empty one for the car sitter, so the tests can compare a configured push, an entry
 * with nothing in it and a type with no entry. Each test creates a character under the car, calls
 * DropDriver or DropDriverBlow, then reads the bodies' kinematic flags, velocities or parent
 * directly.
 */
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "crews/CharacterSocketBase.h"
#include "platform/core/Log.h"

namespace lf {
namespace {

// Counts the stop calls, so a test can tell one drop from a repeated one.
class CountingSocket : public CharacterSocketBase {
public:
    int stops = 0;
    void StopBehaviour() override { ++stops; }
};

class RagdollTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        car = scene->CreateObject("Car");
        DriverDropConfig up;
        // Equal bounds leave no spread: the configured push is (0, 1, 0) with force 5, so the
        // velocity checks do not hang on a random draw.
        up.dropVectorMin = {0.f, 1.f, 0.f};
        up.dropVectorMax = {0.f, 1.f, 0.f};
        up.dropForceMin = up.dropForceMax = 5.f;
        DriverDropSet set;
        set.type = AnimationType::Gunner;
        set.carKilled = up;
        set.driverKilled = up;
        set.baseKilled = up;
        Drops()->_driverDropConfigs.push_back(set);
        DriverDropSet limp;
        limp.type = AnimationType::CarSitter;  // an entry with nothing in it
        Drops()->_driverDropConfigs.push_back(limp);
    }
    // One body that is still kinematic, root or limb, makes this false.
    static bool AllDynamic(CarDriverBase* d) {
        bool dyn = !d->_rootBody->IsKinematic();
        for (auto& b : d->_otherBodies) dyn = dyn && !b.body->IsKinematic();
        return dyn;
    }
    GameObject* car = nullptr;
};

TEST_F(RagdollTest, DropByKind) {
    struct Case {
        const char* name;
        AnimationType type;
        DriverDropType drop;
        bool detached;
        bool pushed;
    };
    // The last two rows differ in one point: without a set the character stays on the car, while
    // an empty entry still detaches it. Neither frees the limbs.
    const Case cases[] = {
        {"car destroyed", AnimationType::Gunner, DriverDropType::Car, true, true},
        {"character killed", AnimationType::Gunner, DriverDropType::Driver, true, true},
        {"base blew up", AnimationType::Gunner, DriverDropType::Base, false, true},
        {"no drop set", AnimationType::Provoker, DriverDropType::Car, false, false},
        {"empty entry", AnimationType::CarSitter, DriverDropType::Car, true, false},
    };
    for (const Case& c : cases) {
        CarDriver* d = MakeCharacter(c.type, 10.f, car);
        Step();
        d->DropDriver(c.drop);
        EXPECT_TRUE(d->IsDroped()) << c.name;
        EXPECT_FALSE(d->_driverAnimator->Enabled()) << c.name;
        EXPECT_FALSE(d->_rootBody->IsKinematic()) << c.name;
        EXPECT_EQ(d->GetGameObject()->Parent() == car, !c.detached) << c.name;
        for (auto& b : d->_otherBodies) {
            EXPECT_EQ(!b.body->IsKinematic(), c.pushed) << c.name;
            if (c.pushed) {
                EXPECT_GT(b.body->Velocity().y, 1.f) << c.name;
            }
        }
    }
}

TEST_F(RagdollTest, SecondDropDoesNothing) {
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f, car);
    auto* socket = car->AddComponent<CountingSocket>();
    d->CurrentSocket = socket;
    Step();
    d->DropDriver(DriverDropType::Car);
    ASSERT_TRUE(AllDynamic(d));
    Rigidbody* limb = d->_otherBodies[0].body;
    // With the limb at rest and no Step after this, gravity cannot add speed, so the length stays
    // 0 only if both repeated calls leave the limb alone.
    limb->SetVelocity(glm::vec3(0.f));
    d->DropDriver(DriverDropType::Car);
    d->DropDriverBlow(d->GetTransform().Position(), 50.f);
    EXPECT_FLOAT_EQ(glm::length(limb->Velocity()), 0.f);
    EXPECT_EQ(socket->stops, 1);
}

TEST_F(RagdollTest, WrongDropTypeIsLoggedAndLeavesTheBodyLimp) {
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f, car);
    LogCapture log;
    // The unknown value still releases the root, but the limbs stay kinematic and the car stays
    // the parent.
    d->DropDriver(static_cast<DriverDropType>(7));
    EXPECT_TRUE(log.Contains("wrong dropType"));
    EXPECT_TRUE(d->IsDroped());
    EXPECT_FALSE(d->_rootBody->IsKinematic());
    EXPECT_TRUE(d->_otherBodies[0].body->IsKinematic());
    EXPECT_EQ(d->GetGameObject()->Parent(), car);
}

TEST_F(RagdollTest, BlastPushesAwayAndKeepsItAttached) {
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f, car);
    Step();
    // The blast sits one unit to the negative x side, so being pushed away from it means a
    // positive x velocity.
    const glm::vec3 blast = d->GetTransform().Position() + glm::vec3(-1.f, 0.f, 0.f);
    d->DropDriverBlow(blast, 10.f);
    EXPECT_TRUE(AllDynamic(d));
    EXPECT_EQ(d->GetGameObject()->Parent(), car);
    EXPECT_GT(d->_otherBodies[0].body->Velocity().x, 0.f);
}

TEST_F(RagdollTest, FallenBodyIsHiddenOffScreen) {
    CarDriver* d = MakeCharacter(AnimationType::Gunner, 10.f, car);
    Step();
    d->DropDriver(DriverDropType::Car);
    d->GetTransform().SetPosition({0.f, -20.f, 0.f});  // no camera sees it
    StepFor(0.2f);
    EXPECT_FALSE(d->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace lf

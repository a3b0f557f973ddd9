/*
 * Instantiates character templates under a bare "Car" object and checks what comes out: the wiring
 * of the ragdoll, its pose, how a ray finds it and how it flies off when dropped. Spawn is the
 * shared path, turning a kind into a configured, posed driver that the tests then inspect through
 * its bodies, listeners and animator. A driver starts kinematic and follows its pose; a drop hands
 * the bodies to physics, and from then on the pose no longer moves them.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/crews/CrewTemplates.h"
#include "crews/CarDriver.h"
#include "crews/CarDriverRoofJumper.h"
#include "crews/CarDriverShooter.h"
#include "crews/CharacterAnimator.h"
#include "crews/CrewFixture.h"
#include "crews/ShootDriverListener.h"
#include "platform/physics/Joint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace lf {
namespace {

class CrewTemplatesTest : public CrewFixture {
protected:
    // Gives the kind twice, first in the config and then through SetDriveType, which sets the pose
    // the tests measure. Health is 40 of 40, so the character starts unhurt. The driver hangs
    // under a new car object, which a test can reach through Parent().
    CarDriverBase* Spawn(AnimationType kind) {
        GameObject* car = scene->CreateObject("Car");
        CarDriverBase* d = CharacterTemplate(kind).Instantiate(car);
        CarDriverConfig cfg;
        cfg.driverType = kind;
        cfg.fullHealth = cfg.currentHealth = 40.f;
        d->SetDriverConfig(cfg);
        d->SetDriveType(kind);
        return d;
    }
};

// The links drive the loop, so a newly added link is checked without touching the test, while the
// set gathered on the way shows whether a kind is missing.
TEST_F(CrewTemplatesTest, EveryKindBuildsAPosedRagdoll) {
    std::set<AnimationType> kinds;
    for (const DriverConfig& link : CrewDriverLinks()) {
        kinds.insert(link.driverType);
        CarDriverBase* d = Spawn(link.driverType);
        ASSERT_NE(d, nullptr) << EnumText(link.driverType);
        const bool shooter = dynamic_cast<CarDriverShooter*>(d) != nullptr;
        const bool jumper = dynamic_cast<CarDriverRoofJumper*>(d) != nullptr;
        // Compared as booleans so that it fails both ways: a gunner built without the shooter
        // class, or another kind built with it.
        EXPECT_EQ(shooter,
                  link.driverType == AnimationType::Gunner || link.driverType == AnimationType::GunnerSitter);
        EXPECT_EQ(jumper, link.driverType == AnimationType::RoofJumper);
        ASSERT_NE(d->_rootBody, nullptr);
        EXPECT_EQ(d->_otherBodies.size(), 12u);
        int heads = 0;
        for (auto& b : d->_otherBodies) {
            EXPECT_TRUE(b.body->IsKinematic());
            EXPECT_EQ(b.body->GetGameObject()->Layer(), LayerMask::CarDriver);
            auto* l = b.body->GetComponent<ShootDriverListener>();
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->Driver(), d);
            // IsHead() adds 0 or 1, so the total of 1 below rejects both a ragdoll without a head
            // and one with two.
            heads += l->IsHead();
        }
        EXPECT_EQ(heads, 1);
        EXPECT_EQ(d->_driverAnimator->GetInteger(CharacterAnimator::VehicleType),
                  CarDriverBase::PoseNumber(link.driverType));
        if (auto* s = dynamic_cast<CarDriverShooter*>(d)) {
            EXPECT_NE(s->shootPos, nullptr);
            EXPECT_TRUE(static_cast<bool>(s->_bulletLink));
        }
        if (auto* j = dynamic_cast<CarDriverRoofJumper*>(d)) {
            EXPECT_NE(j->spearRoot, nullptr);
            EXPECT_TRUE(static_cast<bool>(j->blowFxRoot));
            EXPECT_GT(j->xMove.Evaluate(1.f), 0.f);
        }
    }
    // Every character kind a car, bike, base or shop can seat.
    const std::set<AnimationType> all{AnimationType::CarDriver,    AnimationType::BikeDriver,
                                      AnimationType::Gunner,       AnimationType::CarSitter,
                                      AnimationType::GunnerSitter, AnimationType::Provoker,
                                      AnimationType::RoofJumper,   AnimationType::BigBoss,
                                      AnimationType::Shopkeeper,   AnimationType::DecorShopper};
    // Set equality fails on a missing kind and on an extra one, but two links of the same kind
    // count once.
    EXPECT_EQ(kinds, all);
}

TEST_F(CrewTemplatesTest, PoseFollowsTheKindUntilTheRagdollTakesOver) {
    CarDriverBase* d = Spawn(AnimationType::CarDriver);
    // Held by reference, so each later read gives the height after the latest pose change.
    Transform& pelvis = d->_rootBody->GetTransform();
    const float seated = pelvis.LocalPosition().y;
    d->SetDriveType(AnimationType::Gunner);
    const float standing = pelvis.LocalPosition().y;
    EXPECT_GT(standing, seated + 0.5f);
    d->DropDriverBlow(pelvis.Position(), 10.f);
    d->SetDriveType(AnimationType::CarDriver);  // a limp body keeps its bones
    EXPECT_FLOAT_EQ(pelvis.LocalPosition().y, standing);
}

TEST_F(CrewTemplatesTest, AShotFromAboveFindsTheHead) {
    CarDriverBase* d = Spawn(AnimationType::Gunner);
    Step();
    const glm::vec3 top = d->GetTransform().Position() + glm::vec3(0.f, 5.f, 0.f);
    RaycastHit hit;
    // The ray starts 5 above the character's origin and runs 10 down, ending 5 below it. The mask
    // lets in the CarDriver layer alone, which trunk and limbs share with the head, so the pose
    // must leave the head uppermost.
    ASSERT_TRUE(Physics::Raycast(top, {0.f, -1.f, 0.f}, 10.f, LayerMask::Bit(LayerMask::CarDriver), hit));
    auto* l = hit.HitObject->GetComponent<ShootDriverListener>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->IsHead());
    EXPECT_EQ(l->Driver(), d);
}

TEST_F(CrewTemplatesTest, KilledCharacterIsThrownOffInOnePiece) {
    Drops()->_driverDropConfigs = DefaultDriverDropSets();
    CarDriverBase* d = Spawn(AnimationType::CarSitter);
    // Taken before the drop, because DropDriver moves the character out from under its car.
    GameObject* car = d->GetGameObject()->Parent();
    Step();
    const glm::vec3 start = d->_rootBody->Position();
    d->DropDriver(DriverDropType::Driver);
    EXPECT_NE(d->GetGameObject()->Parent(), car);
    // Checked again after the drop, so the loops below cannot pass on an emptied list.
    ASSERT_EQ(d->_otherBodies.size(), 12u);
    for (auto& b : d->_otherBodies) EXPECT_FALSE(b.body->IsKinematic());
    StepFor(0.5f);
    EXPECT_GT(glm::length(d->_rootBody->Position() - start), 0.5f);
    // The joints hold the limbs to the trunk.
    for (auto& b : d->_otherBodies)
        EXPECT_LT(glm::length(b.body->Position() - d->_rootBody->Position()), 2.f)
            << b.body->GetGameObject()->Name();
}

}  // namespace
}  // namespace lf

/*
 * Hangs bodies from each other or from the world with point joints, steps the physics world and
 * checks how far apart the joined points drift. Hang puts a joint on the hanging body, and
 * AnchorOf and BottomOf bring the two meeting points into world space, so their distance is the
 * joint's error. Further tests disable, destroy or nest the connected body and then look at the
 * joint's state, the constraint count and the poses.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/PointJoint.h"

namespace lf {
namespace {

class JointTest : public PhysicsFixture {
protected:
    // Hangs `rb` from `parent` (null: the world) by the top of its box.
    PointJoint* Hang(Rigidbody* rb, Rigidbody* parent) {
        auto* j = rb->GetGameObject()->AddComponent<PointJoint>();
        // Half a metre up is the top only for a box 1 m high, so bodies used with these helpers
        // need that height.
        j->SetAnchor({0, 0.5f, 0});
        j->SetConnectedBody(parent);
        return j;
    }
    static glm::vec3 AnchorOf(Rigidbody* rb) { return rb->GetTransform().TransformPoint({0, 0.5f, 0}); }
    static glm::vec3 BottomOf(Rigidbody* rb) { return rb->GetTransform().TransformPoint({0, -0.5f, 0}); }
};

TEST_F(JointTest, JointsHoldAChainTogether) {
    // A ragdoll-like chain: the top pinned to the world, each link to the one above it.
    Rigidbody* top = Body("top", {0, 10, 0}, {0.4f, 1, 0.4f}, LayerMask::CarDriver);
    // The centres are 1 m apart, so mid's top and top's bottom both start at y = 9.5 and the joint
    // has no gap to close.
    Rigidbody* mid = Body("mid", {0, 9, 0}, {0.4f, 1, 0.4f}, LayerMask::CarDriver);
    Rigidbody* low = Body("low", {0, 8, 0}, {0.4f, 1, 0.4f}, LayerMask::CarDriver);
    Rigidbody* loose = Body("loose", {5, 10, 0}, {0.4f, 1, 0.4f}, LayerMask::CarDriver);
    Hang(top, nullptr);
    Hang(mid, top);
    Hang(low, mid);
    Step(0.02f);
    EXPECT_EQ(world->NativeConstraintCount(), 3);
    low->AddForce({6, 0, 2}, ForceMode::Impulse);
    // Three seconds of free fall is about 44 m, which takes the loose body from 10 to about -34,
    // while the joints must hold against gravity and the sideways impulse.
    StepFor(3.f);
    EXPECT_LT(glm::distance(AnchorOf(top), glm::vec3(0, 10.5f, 0)), 0.02f);
    EXPECT_LT(glm::distance(AnchorOf(mid), BottomOf(top)), 0.02f);
    EXPECT_LT(glm::distance(AnchorOf(low), BottomOf(mid)), 0.02f);
    EXPECT_LT(loose->GetTransform().Position().y, -30.f) << "without a joint it falls";
}

TEST_F(JointTest, JointBreaksWithItsBodyAndReformsWhenItReturns) {
    Rigidbody* holder = Body("holder", {0, 10, 0}, {1, 1, 1});
    holder->SetKinematic(true);
    Rigidbody* hanging = Body("hanging", {0, 9, 0}, {1, 1, 1});
    PointJoint* joint = Hang(hanging, holder);
    StepFor(1.f);
    EXPECT_TRUE(joint->IsFormed());
    EXPECT_NEAR(hanging->GetTransform().Position().y, 9.f, 0.02f);

    // The holder carries the hanging body along (it swings, but stays attached).
    for (int i = 0; i < 100; ++i) {
        // Fifty moves of 0.04 m at 0.02 s each carry the holder 2 m at 2 m/s. The last 50 steps
        // check that the joint also survives the sudden stop.
        if (i < 50) holder->GetTransform().Translate({0.04f, 0, 0});
        Step(0.02f);
        ASSERT_LT(glm::distance(AnchorOf(hanging), BottomOf(holder)), 0.05f) << "step " << i;
    }

    holder->SetEnabled(false);
    EXPECT_FALSE(joint->IsFormed());
    EXPECT_EQ(world->NativeConstraintCount(), 0);
    StepFor(0.5f);
    EXPECT_LT(hanging->GetTransform().Position().y, 8.f);

    // Back again, the joint keeps its anchors and pulls the fallen body up to the holder.
    holder->SetEnabled(true);
    Step(0.02f);
    EXPECT_TRUE(joint->IsFormed());
    StepFor(1.f);
    EXPECT_LT(glm::distance(AnchorOf(hanging), BottomOf(holder)), 0.05f);

    GameObject::Destroy(holder->GetGameObject());
    Step(0.02f);
    EXPECT_FALSE(joint->IsFormed());
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
    EXPECT_EQ(world->NativeConstraintCount(), 0);
    // Hang passes null to mean the world, so a joint whose body was destroyed must not turn into a
    // pin to the world here.
    StepFor(0.5f);
    EXPECT_EQ(world->NativeConstraintCount(), 0) << "a joint without its body stays broken";
}

TEST_F(JointTest, NestedBodiesKeepTheirOwnPoses) {
    // Ragdoll bones are nested: each body writes its own world pose, whatever the order.
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Floor);
    GameObject* hips = scene->CreateObject("hips");
    hips->SetLayer(LayerMask::CarDriver);
    hips->GetTransform().SetPosition({0, 3, 0});
    GameObject* leg = hips->CreateChild("leg");
    leg->SetLayer(LayerMask::CarDriver);
    leg->GetTransform().SetLocalPosition({0, -1, 0});
    leg->AddComponent<BoxCollider>()->SetSize({0.3f, 1, 0.3f});
    Rigidbody* legBody = leg->AddComponent<Rigidbody>();  // registered before its parent
    hips->AddComponent<BoxCollider>()->SetSize({0.6f, 1, 0.4f});
    Rigidbody* hipsBody = hips->AddComponent<Rigidbody>();
    auto* joint = leg->AddComponent<PointJoint>();
    joint->SetAnchor({0, 0.5f, 0});
    joint->SetConnectedBody(hipsBody);
    EXPECT_EQ(leg->GetComponent<BoxCollider>()->AttachedRigidbody(), legBody);
    EXPECT_EQ(hips->GetComponent<BoxCollider>()->AttachedRigidbody(), hipsBody);

    // Only the hips are pushed, so the leg can follow only through the joint.
    hipsBody->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 150; ++i) {
        Step(0.02f);
        // Moving the hips also moves the leg's transform as its child. If that shift were left on
        // top of the leg's own pose, the leg would part from its body here.
        ExpectVecNear(leg->GetTransform().Position(), legBody->Position(), 1e-4f);
        ExpectVecNear(hips->GetTransform().Position(), hipsBody->Position(), 1e-4f);
        ASSERT_LT(glm::distance(leg->GetTransform().TransformPoint({0, 0.5f, 0}),
                                hips->GetTransform().TransformPoint({0, -0.5f, 0})),
                  0.05f)
            << "step " << i;
    }
    // With the leg upright under them the hips would stand at 1.5, so less than 1.2 means the pair
    // has toppled. The lower bound catches sinking into the floor.
    EXPECT_LT(hips->GetTransform().Position().y, 1.2f) << "the pair fell to the floor";
    EXPECT_GT(hips->GetTransform().Position().y, 0.1f);
}

}  // namespace
}  // namespace lf

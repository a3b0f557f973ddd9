/*
 * Drops, pushes and switches rigid bodies in a stepped world and compares their poses and
 * velocities with values worked out by hand. Most expectations come from the fixed 0.02 s step,
 * from a half size above a surface for resting heights, or from impulse divided by mass. Force
 * calls are sometimes read back at once and sometimes only after a step, because an impulse
 * changes the velocity immediately while a force acts during the next step. Transforms and bodies
 * drive each other in both directions, so several tests set one and read the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace lf {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallsUnderGravityUnlessSwitchedOff) {
    Rigidbody* falling = Body("falling", {0, 10, 0}, {1, 1, 1});
    Rigidbody* floating = Body("floating", {5, 10, 0}, {1, 1, 1});
    floating->SetUseGravity(false);
    // The speed is updated before the position, so the fall is 9.81 * 0.0004 * (1 + 2 + ... + 50)
    // = 5.0 m. That is 0.1 more than the exact value and within the tolerance below.
    StepFor(1.f);
    // 50 steps of semi-implicit Euler: a little further than the exact 4.9 m.
    EXPECT_NEAR(falling->GetTransform().Position().y, 10.f - 4.9f, 0.15f);
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 0.05f);
    EXPECT_FLOAT_EQ(floating->GetTransform().Position().y, 10.f);

    floating->SetUseGravity(true);
    // Gravity now points along z, so y must stay exactly where it was while z grows.
    world->SetGravity({0, 0, 9.81f});
    StepFor(1.f);
    EXPECT_GT(floating->GetTransform().Position().z, 4.5f);
    EXPECT_FLOAT_EQ(floating->GetTransform().Position().y, 10.f);
}

TEST_F(RigidbodyTest, KinematicSwitchingKeepsFilterAndFollowsTransform) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Floor);
    // The slab fills y = 2.5 to 3.5, between the piece's start and the floor, so a lost collision
    // filter would stop the piece at 3.75.
    Box("carPart", {0, 3, 0}, {4, 1, 4}, LayerMask::CarParts);
    // A part riding on a car, then shot off: it becomes debris and drops.
    Rigidbody* rb = Body("piece", {0, 6, 0}, {0.5f, 0.5f, 0.5f}, LayerMask::CarParts);
    rb->SetKinematic(true);
    StepFor(1.f);
    EXPECT_FLOAT_EQ(rb->GetTransform().Position().y, 6.f) << "a kinematic body doesn't fall";

    // The layer changes while the body is still kinematic, and the new filter must hold once it
    // turns dynamic.
    rb->GetGameObject()->SetLayer(LayerMask::CarPartsDroped);
    rb->SetKinematic(false);
    StepFor(0.5f);
    const float y = rb->GetTransform().Position().y;
    // Half a second of falling is nearly 1.3 m, so the piece is at about 4.7 and still above the
    // slab.
    EXPECT_LT(y, 5.f) << "dynamic: falls";

    rb->SetKinematic(true);
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(rb->GetTransform().Position().y, y) << "kinematic again: stops where it was";
    EXPECT_EQ(rb->Velocity(), glm::vec3(0.f));
    // A kinematic body follows its transform, and one step is enough for Position to show the new
    // place.
    rb->GetTransform().SetPosition({2, 8, 1});
    Step(0.02f);
    ExpectVecNear(rb->Position(), {2, 8, 1});

    // Dropped once more it still falls through the car part (its layer's mask survived the switches).
    rb->SetKinematic(false);
    StepFor(3.f);
    EXPECT_NEAR(rb->GetTransform().Position().y, 0.25f, 0.05f);
}

TEST_F(RigidbodyTest, DebrisRestsOnTheFloorButPassesThroughCars) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Floor);
    Box("road", {20, -0.5f, 0}, {10, 1, 40}, LayerMask::Default);
    const int carLayers[] = {LayerMask::CarParts, LayerMask::CarPartsPlayer, LayerMask::BaseParts};
    // The cars are 4 m wide and 6 m apart, so each piece meets just the layer its case names.
    for (int i = 0; i < 3; ++i) Box("car", {i * 6.f, 3, 0}, {4, 1, 4}, carLayers[i]);
    Box("roadCar", {20, 3, 0}, {4, 1, 4}, LayerMask::CarParts);
    struct Case {
        glm::vec3 start;
        int layer;
        // The floor's top is at 0, so a 0.5 cube rests at 0.25. On a car, whose top is at 3.5, it
        // rests at 3.75.
        float restY;
    } cases[] = {
        {{0, 6, 0}, LayerMask::CarPartsDroped, 0.25f},   // through CarParts onto the floor
        {{6, 6, 0}, LayerMask::CarPartsDroped, 0.25f},   // through CarPartsPlayer
        {{12, 6, 0}, LayerMask::CarPartsDroped, 0.25f},  // through BaseParts
        {{20, 6, 0}, LayerMask::CarPartsDroped, 0.25f},  // onto the Default road
        {{0, 6, 0.1f}, LayerMask::Default, 3.75f},       // the car part is solid for others
    };
    std::vector<Rigidbody*> pieces;
    for (const Case& c : cases) pieces.push_back(Body("piece", c.start, {0.5f, 0.5f, 0.5f}, c.layer));
    StepFor(4.f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_NEAR(pieces[i]->GetTransform().Position().y, cases[i].restY, 0.05f) << "case " << i;
        // A piece falling past the right height would pass the first check, so its speed must be
        // near zero too.
        EXPECT_LT(glm::length(pieces[i]->Velocity()), 0.05f) << "case " << i;
    }
}

TEST_F(RigidbodyTest, MorePiecesOnTheFloorThanTheContactPoolHoldsAllRest) {
    // 324 resting pairs: past the world's pool of 256 contact manifolds, the rest come from the
    // allocator and behave the same.
    Box("floor", {0, -0.5f, 0}, {80, 1, 80}, LayerMask::Floor);
    std::vector<Rigidbody*> pieces;
    // The grid runs from -17 to 17 in steps of 2 m, so the half-metre cubes can't touch and each
    // one needs its own contact with the floor.
    for (int x = 0; x < 18; ++x)
        for (int z = 0; z < 18; ++z)
            pieces.push_back(Body("piece", {x * 2.f - 17.f, 1.f, z * 2.f - 17.f}, {0.5f, 0.5f, 0.5f},
                                  LayerMask::CarPartsDroped));
    StepFor(3.f);
    int resting = 0;
    // Each comparison adds 1 or 0, so the sum is the number of pieces that are both at the right
    // height and still.
    for (Rigidbody* rb : pieces)
        resting += std::fabs(rb->GetTransform().Position().y - 0.25f) < 0.05f && glm::length(rb->Velocity()) < 0.05f;
    EXPECT_EQ(resting, static_cast<int>(pieces.size()));
}

TEST_F(RigidbodyTest, HullDebrisRestsOnItsPoints) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Floor);
    GameObject* g = scene->CreateObject("wedge");
    g->SetLayer(LayerMask::CarPartsDroped);
    g->GetTransform().SetPosition({0, 3, 0});
    // A wedge with a flat bottom at local y = -0.2.
    g->AddComponent<MeshCollider>()->SetPoints({{-0.5f, -0.2f, -0.5f},
                                                {0.5f, -0.2f, -0.5f},
                                                {-0.5f, -0.2f, 0.5f},
                                                {0.5f, -0.2f, 0.5f},
                                                {0, 0.4f, 0}});
    Rigidbody* rb = g->AddComponent<Rigidbody>();
    StepFor(3.f);
    EXPECT_NEAR(rb->GetTransform().Position().y, 0.2f, 0.04f);
    // The height alone doesn't prove that the wedge lies on its base. An up axis still vertical
    // shows it hasn't tipped onto a side.
    EXPECT_NEAR(glm::dot(rb->GetTransform().Up(), glm::vec3(0, 1, 0)), 1.f, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithLiftAndFallsOff) {
    struct Case {
        glm::vec3 pos;
        // The blast reaches 6 m, measured to the ball's nearest point. At x = 7 that is 6.5 m
        // away, so the last ball gets nothing.
        bool pushed;
    } cases[] = {
        {{2, 0, 0}, true},
        {{-3, 0, 0}, true},
        {{0, 0, 4}, true},
        {{7, 0, 0}, false},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody* rb = Ball("b", c.pos, 0.5f);
        rb->SetUseGravity(false);
        bodies.push_back(rb);
    }
    Step(0.02f);
    const glm::vec3 center(0.f);
    // The 2 lowers the point the push comes from, which tilts it upwards. The impulse shows in the
    // velocity at once, so no step follows.
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(10.f, center, 6.f, 2.f, ForceMode::Impulse);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const glm::vec3 v = bodies[i]->Velocity();
        if (!cases[i].pushed) {
            EXPECT_EQ(v, glm::vec3(0.f)) << "beyond the radius";
            continue;
        }
        const glm::vec3 away = glm::normalize(cases[i].pos - center);
        EXPECT_GT(glm::dot(v, away), 0.f) << i;
        EXPECT_GT(v.y, 0.f) << "lowered centre lifts " << i;
        // Closest point at distance d: 10 * (1 - d / 6), from 2 m below the centre.
        const float d = glm::length(cases[i].pos) - 0.5f;
        const glm::vec3 point = away * d;
        const glm::vec3 dir = glm::normalize(point - glm::vec3(0, -2, 0));
        // For the ball at x = 2, d is 1.5 and the strength is 10 * 0.75 = 7.5. The direction from
        // (0, -2, 0) to (1.5, 0, 0) is (0.6, 0.8, 0), which gives (4.5, 6, 0). The strength fades
        // from the true centre, and only the direction uses the lowered one.
        ExpectVecNear(v, dir * 10.f * (1.f - d / 6.f), 1e-3f);
    }
    EXPECT_GT(glm::length(bodies[0]->Velocity()), glm::length(bodies[1]->Velocity()));
    EXPECT_GT(glm::length(bodies[1]->Velocity()), glm::length(bodies[2]->Velocity()));

    // The same explosion as a force lasts one step and moves the body just as far per mass.
    Rigidbody* heavy = Ball("heavy", {0, 0, -2}, 0.5f);
    heavy->SetUseGravity(false);
    heavy->SetMass(4.f);
    Step(0.02f);
    heavy->AddExplosionForce(10.f, center, 6.f, 0.f, ForceMode::Force);
    Step(0.02f);
    // The nearest point is 1.5 m away, so the force is 7.5. Over 0.02 s on a mass of 4 it gives
    // 0.0375 m/s, straight along -z because there is no lift.
    ExpectVecNear(heavy->Velocity(), {0, 0, -10.f * (1.f - 1.5f / 6.f) * 0.02f / 4.f}, 1e-4f);
}

TEST_F(RigidbodyTest, ImpulsesTorqueAndSleep) {
    Rigidbody* rb = Body("b", {0, 5, 0}, {1, 1, 1}, LayerMask::Default, 2.f);
    rb->SetUseGravity(false);
    Step(0.02f);
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse is divided by the mass, 4 / 2 = 2.
    ExpectVecNear(rb->Velocity(), {2, 0, 0});
    // VelocityChange ignores the mass, so the speed goes from 2 to 3.
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    ExpectVecNear(rb->Velocity(), {3, 0, 0});
    rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
    EXPECT_GT(rb->AngularVelocity().y, 0.f);

    // The body is still moving at 3 m/s here, so a position that stays put shows that sleep really
    // stops it.
    rb->Sleep();
    Step(0.02f);
    EXPECT_TRUE(rb->IsSleeping());
    const glm::vec3 at = rb->GetTransform().Position();
    StepFor(0.5f);
    EXPECT_EQ(rb->GetTransform().Position(), at);
    // The impulse has to wake the body. It adds 2 / 2 = 1 m/s, about 0.5 m in the half second that
    // follows.
    rb->AddForce({0, 0, 2}, ForceMode::Impulse);
    StepFor(0.5f);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(rb->GetTransform().Position().z, at.z + 0.4f);
}

TEST_F(RigidbodyTest, DragSlowsTheBody) {
    Rigidbody* plain = Body("plain", {0, 0, 0}, {1, 1, 1});
    Rigidbody* dragged = Body("dragged", {5, 0, 0}, {1, 1, 1});
    for (Rigidbody* rb : {plain, dragged}) {
        rb->SetUseGravity(false);
        rb->SetVelocity({0, 0, 10});
    }
    dragged->SetDrag(1.f);
    // The dragged body ends at 10 / 1.02^50, about 3.72 m/s.
    StepFor(1.f);
    EXPECT_NEAR(plain->Velocity().z, 10.f, 1e-3f);
    // 50 steps of 1 / (1 + 0.02).
    EXPECT_NEAR(dragged->Velocity().z, 10.f * std::pow(1.f / 1.02f, 50.f), 0.05f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneCompoundBody) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Floor);
    GameObject* root = scene->CreateObject("dumbbell");
    root->GetTransform().SetPosition({0, 4, 0});
    for (float x : {-1.f, 1.f}) {
        GameObject* end = root->CreateChild("end");
        end->GetTransform().SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    StepFor(3.f);
    ExpectVecNear(rb->CenterOfMass(), {0, 0, 0});
    EXPECT_NEAR(root->GetTransform().Position().y, 0.5f, 0.03f) << "rests on both balls";
    // The second child was made at x = 1. The simulation moves the root alone, so the child's
    // local position must not change.
    ExpectVecNear(root->GetTransform().GetChild(1)->LocalPosition(), {1, 0, 0}, 1e-5f);
    EXPECT_EQ(world->BodyCount(), 1u);
    // The floor is the one fixed collider left, as the two balls belong to the body.
    EXPECT_EQ(world->FixedColliderCount(), 1u);
}

TEST_F(RigidbodyTest, AOneColliderBodyMovesAsItsCompoundWould) {
    // Each shape twice: on the body's own object (Bullet gets the shape itself) and on a child
    // at the body's origin (Bullet gets a compound of one). They turn alike (the same inertia),
    // both end up lying on the floor, and rays find both, also after the shape grows.
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Floor);
    // Each maker adds its collider and returns a function that enlarges it later. That function
    // holds a bare pointer, so it must run before the object is destroyed.
    auto capsule = [](GameObject* g) {
        auto* c = g->AddComponent<CapsuleCollider>();
        c->SetRadius(0.15f);
        c->SetHeight(0.8f);
        c->SetDirection(CapsuleDirection::X);
        return std::function<void()>([c] { c->SetHeight(3.f); });
    };
    auto ball = [](GameObject* g) {
        auto* c = g->AddComponent<SphereCollider>();
        c->SetRadius(0.15f);
        return std::function<void()>([c] { c->SetRadius(1.3f); });
    };
    for (auto make : {std::function<std::function<void()>(GameObject*)>(capsule), {ball}}) {
        GameObject* ownObj = scene->CreateObject("own");
        ownObj->GetTransform().SetPosition({0, 3, 0});
        const std::function<void()> growOwn = make(ownObj);
        Rigidbody* own = ownObj->AddComponent<Rigidbody>();
        GameObject* root = scene->CreateObject("viaChild");
        root->GetTransform().SetPosition({5, 3, 0});
        const std::function<void()> growChild = make(root->CreateChild("shape"));
        Rigidbody* viaChild = root->AddComponent<Rigidbody>();
        for (Rigidbody* rb : {own, viaChild}) {
            rb->GetTransform().SetEulerAngles({20, 30, 10});
            // The torque has a part along all three axes, so a difference in inertia about any of
            // them would show in the spin.
            rb->AddTorque({0.03f, 0.01f, -0.02f}, ForceMode::Impulse);
        }
        Step(0.02f);
        // Compared after a single step, while both are still in the air and no contact has changed
        // the spin.
        ExpectVecNear(own->AngularVelocity(), viaChild->AngularVelocity(), 1e-4f);
        StepFor(4.f);
        for (Rigidbody* rb : {own, viaChild})
            EXPECT_NEAR(rb->GetTransform().Position().y, 0.15f, 0.02f) << "lying on the floor";

        // The grown ball reaches far below the floor, so the rays are cast before another step
        // could push it out.
        growOwn();
        growChild();
        for (Rigidbody* rb : {own, viaChild}) {
            // Before growing, both shapes end well short of 1.2 m from the centre, so only the new
            // size can answer. The capsule lies along x, which is why the point is taken along
            // Right.
            const glm::vec3 p = rb->GetTransform().Position() + rb->GetTransform().Right() * 1.2f;
            RaycastHit hit;
            ASSERT_TRUE(
                Physics::Raycast(p + glm::vec3(0, 10, 0), {0, -1, 0}, 20.f, LayerMask::AllLayers, hit));
            EXPECT_EQ(hit.HitBody, rb) << "the grown shape answers 1.2 m out";
        }
        GameObject::Destroy(ownObj);
        GameObject::Destroy(root);
        // The step after the Destroy calls clears both places before the next shape is made there.
        Step(0.02f);
    }
}

TEST_F(RigidbodyTest, MovingADynamicTransformTeleportsTheBody) {
    Rigidbody* rb = Body("b", {0, 10, 0}, {1, 1, 1});
    StepFor(0.5f);
    const float vy = rb->Velocity().y;
    rb->GetTransform().SetPosition({3, 20, 0});
    Step(0.02f);
    // After half a second vy is about -4.9, so one more step should end near 19.90. With the
    // velocity lost it would be 19.996, outside the tolerance.
    EXPECT_NEAR(rb->GetTransform().Position().y, 20.f + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(rb->GetTransform().Position().x, 3.f, 1e-5f) << "velocity is kept";
}

TEST_F(RigidbodyTest, InterpolationDrawsBetweenSteps) {
    Rigidbody* smooth = Body("smooth", {0, 10, 0}, {1, 1, 1});
    // It starts at the same height without interpolation, so its transform gives the simulated
    // height to compare with.
    Rigidbody* plain = Body("plain", {5, 10, 0}, {1, 1, 1});
    smooth->SetInterpolation(RigidbodyInterpolation::Interpolate);
    // 0.03 s frames against 0.02 s steps: frames end between steps.
    for (int i = 0; i < 20; ++i) {
        Step(0.03f);
        const float drawn = smooth->GetTransform().Position().y;
        const float simulated = smooth->Position().y;
        EXPECT_FLOAT_EQ(plain->GetTransform().Position().y, simulated) << "same motion, drawn at the step";
        // The body falls, so a pose that trails behind is a higher one. It may trail by at most
        // one step's travel, the speed times 0.02.
        EXPECT_GE(drawn, simulated) << "interpolated poses trail the last step";
        EXPECT_LE(drawn - simulated, -smooth->Velocity().y * 0.02f + 1e-4f);
    }
    // Both bounds in the loop would also hold with no interpolation at all, so this asks for a
    // real gap.
    EXPECT_GT(smooth->GetTransform().Position().y - smooth->Position().y, 1e-3f);
}

}  // namespace
}  // namespace lf

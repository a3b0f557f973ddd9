/*
 * Places boxes, balls and compound bodies at known spots, then checks what rays and sphere
 * overlaps report about them. The expected distances follow from the sizes: a unit box centred at
 * z = 5 is met at 4.5 from the origin. Layer masks, trigger settings and reach narrow the results,
 * and the later tests move, re-layer, resize, disable or destroy objects and query again, often
 * without a step between, so stale data in the world would show up as a wrong hit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace lf {
namespace {

class QueriesTest : public PhysicsFixture {};

TEST_F(QueriesTest, LayerNamesAndCollisionTable) {
    const char* names[] = {"Default",   "CarParts",  "CarPartsPlayer", "CarPartsDroped",
                           "BaseParts", "CarDriver", "Floor"};
    // The position in the list is the layer number, so reordering the names breaks both lookups.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(LayerMask::NameToLayer(names[i]), i);
        EXPECT_EQ(LayerMask::LayerToName(i), names[i]);
    }
    // CarParts is layer 1 and Floor is layer 6, so the mask is 2 + 64 = 66.
    EXPECT_EQ(LayerMask::GetMask({"CarParts", "Floor"}),
              (1 << LayerMask::CarParts) | (1 << LayerMask::Floor));
    LogCapture log;
    // Names are case sensitive. An unknown one gives -1, and GetMask must leave it out, because
    // shifting by -1 is undefined.
    EXPECT_EQ(LayerMask::NameToLayer("Carparts"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Carparts", "Floor"}), 1 << LayerMask::Floor);
    EXPECT_TRUE(log.Contains("Unknown physics layer: Carparts"));

    // Debris and ragdolls meet only the road and the floor.
    struct Pair {
        // Layer 20 lies beyond the seven names, and the table expects it to collide even with
        // CarPartsDroped.
        int a, b;
        bool collide;
    } pairs[] = {
        {LayerMask::CarPartsDroped, LayerMask::Floor, true},
        {LayerMask::CarPartsDroped, LayerMask::Default, true},
        {LayerMask::CarPartsDroped, LayerMask::CarParts, false},
        {LayerMask::CarPartsDroped, LayerMask::CarPartsPlayer, false},
        {LayerMask::CarPartsDroped, LayerMask::BaseParts, false},
        {LayerMask::CarPartsDroped, LayerMask::CarPartsDroped, false},
        {LayerMask::CarDriver, LayerMask::Floor, true},
        {LayerMask::CarDriver, LayerMask::CarParts, false},
        {LayerMask::CarParts, LayerMask::CarPartsPlayer, true},
        {LayerMask::Default, 20, true},
        {LayerMask::CarPartsDroped, 20, true},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(world->LayersCollide(p.a, p.b), p.collide) << p.a << " vs " << p.b;
        // The table must answer the same in both orders, so each pair is asked twice.
        EXPECT_EQ(world->LayersCollide(p.b, p.a), p.collide) << p.b << " vs " << p.a;
    }
    // Set as Default against Floor and read back as Floor against Default, so the change has to
    // reach both halves of the table.
    world->IgnoreLayerCollision(LayerMask::Default, LayerMask::Floor);
    EXPECT_FALSE(world->LayersCollide(LayerMask::Floor, LayerMask::Default));
}

TEST_F(QueriesTest, MasksDecideWhatRaysAndSpheresSee) {
    GameObject* part = Box("part", {0, 0, 5}, {1, 1, 1}, LayerMask::CarParts);
    struct Case {
        int mask;
        bool sees;
    } cases[] = {
        {LayerMask::GetMask({"CarParts"}), true},
        {LayerMask::GetMask({"BaseParts"}), false},
        {LayerMask::GetMask({"BaseParts", "CarDriver", "Floor"}), false},
        {LayerMask::GetMask({"BaseParts", "CarParts"}), true},
        {LayerMask::AllLayers, true},
    };
    std::vector<Collider*> found;
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose. Distance must still come back in metres, 4.5 and
        // not 2.25, so the cast can't measure in multiples of the given vector.
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 50.f, c.mask, hit), c.sees) << c.mask;
        // The sphere spans z = 3 to 5 and so reaches past the box's near face at 4.5.
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 1.f, c.mask, found), c.sees ? 1 : 0) << c.mask;
        if (!c.sees) continue;
        EXPECT_EQ(hit.HitObject, part);
        EXPECT_EQ(hit.HitCollider, part->GetComponent<BoxCollider>());
        // The box has a collider but no Rigidbody, so there is no body to report.
        EXPECT_EQ(hit.HitBody, nullptr);
        EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
        ExpectVecNear(hit.Point, {0, 0, 4.5f});
        ExpectVecNear(hit.Normal, {0, 0, -1});
    }
    RaycastHit hit;
    // The near face is at 4.5, a tenth of a metre past this reach.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, LayerMask::AllLayers, hit))
        << "beyond max distance";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 50.f, LayerMask::AllLayers, hit))
        << "behind the ray";
}

TEST_F(QueriesTest, NearestHitAndAllHitsInDistanceOrder) {
    // Made out of order so the result order can't come from creation order.
    GameObject* far = Box("far", {0, 0, 9}, {1, 1, 1});
    GameObject* near = Box("near", {0, 0, 3}, {1, 1, 1});
    // Moved 0.3 sideways, the box is still crossed by the ray, since its half width is 0.5.
    GameObject* mid = Box("mid", {0.3f, 0, 6}, {1, 1, 1});
    // It spans z = 1 to 2, in front of the other three, so whether triggers count decides which
    // object is nearest.
    GameObject* trigger = Box("trigger", {0, 0, 1.5f}, {1, 1, 1});
    trigger->GetComponent<BoxCollider>()->SetTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.HitObject, near);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));
    EXPECT_EQ(hit.HitObject, trigger) << "queries hit triggers by default";
    // A query that doesn't say how to treat triggers follows this world setting, so the same call
    // now skips the trigger.
    world->QueriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));
    EXPECT_EQ(hit.HitObject, near);

    std::vector<RaycastHit> hits;
    // The setting is still off, so three of the four boxes count, and they come sorted by
    // distance.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hits), 3);
    EXPECT_EQ(hits[0].HitObject, near);
    EXPECT_EQ(hits[1].HitObject, mid);
    EXPECT_EQ(hits[2].HitObject, far);
    EXPECT_NEAR(hits[0].Distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[1].Distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hits[2].Distance, 8.5f, 1e-3f);

    // Asking for Collide overrides the world setting. Within 6 m lie the trigger at 1, near at 2.5
    // and mid at 5.5, while far at 8.5 is out of reach. The count of 3 also needs the earlier hits
    // to be dropped from the vector.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 6.f, LayerMask::AllLayers, hits,
                                  QueryTriggerInteraction::Collide),
              3);
    EXPECT_EQ(hits[0].HitObject, trigger);
    EXPECT_EQ(hits[2].HitObject, mid);
}

TEST_F(QueriesTest, RaysMeetTheShapesThemselves) {
    // A ray 1 cm above a box's front edge passes over it (an iterative cast called that a hit);
    // one through the flat of the face meets it there. Beside a ball, likewise.
    Box("box", {0, 0, 10}, {1, 0.5f, 1});
    // The ball belongs to a body while the box is a fixed collider, so the cases cover both.
    Rigidbody* bone = Ball("bone", {3, 0, 10}, 0.25f);
    bone->SetKinematic(true);
    struct Case {
        // A point the ray passes through, not a unit vector. The box's top front edge is at y =
        // 0.25, z = 9.5, so 0.26 clears it by 1 cm. The ray through x = 3.3, z = 10 passes 3 /
        // 10.53 = 0.285 from the ball's centre, just outside its 0.25 radius.
        glm::vec3 towards;
        bool hits;
        float distance;
    } cases[] = {
        {{0, 0.26f, 9.5f}, false, 0},
        {{0, 0.2f, 9.5f}, true, glm::length(glm::vec3(0, 0.2f, 9.5f))},
        {{3.3f, 0, 10}, false, 0},
        {{3, 0, 10}, true, glm::length(glm::vec3(3, 0, 10)) - 0.25f},
    };
    std::vector<RaycastHit> hits;
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, c.towards, 50.f, LayerMask::AllLayers, hit), c.hits)
            << c.towards.x;
        // Both kinds of cast must agree on the same ray, so a near miss can't slip into the list
        // either.
        EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, c.towards, 50.f, LayerMask::AllLayers, hits),
                  c.hits ? 1 : 0);
        if (c.hits) {
            EXPECT_NEAR(hit.Distance, c.distance, 1e-4f) << c.towards.x;
        }
    }
}

TEST_F(QueriesTest, OverlapSphereIsExactNotJustBoxes) {
    Box("touching", {1.4f, 0, 0}, {1, 1, 1});            // near face at 0.9
    Box("corner", {0.9f, 0.9f, 0}, {0.2f, 0.2f, 0.2f});  // inside the sphere's box, nearest corner 1.13 away
    Box("outside", {0, 0, 2.2f}, {1, 1, 1});
    std::vector<Collider*> found;
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::AllLayers, found), 1);
    EXPECT_EQ(found[0]->GetGameObject()->Name(), "touching");
    // The corner at (0.8, 0.8) is 1.13 away, so a radius of 1.2 brings it in. The third box starts
    // at 1.7 and stays out.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.2f, LayerMask::AllLayers, found), 2);
}

TEST_F(QueriesTest, CollidersUnderABodyAnswerAsThemselves) {
    GameObject* car = scene->CreateObject("car");
    car->GetTransform().SetPosition({0, 0, 5});
    GameObject* left = car->CreateChild("left");
    GameObject* right = car->CreateChild("right");
    left->GetTransform().SetLocalPosition({-1, 0, 0});
    right->GetTransform().SetLocalPosition({1, 0, 0});
    left->SetLayer(LayerMask::CarParts);
    right->SetLayer(LayerMask::CarDriver);
    auto* leftBox = left->AddComponent<BoxCollider>();
    auto* rightBox = right->AddComponent<BoxCollider>();
    // The body is added after the children's colliders, which have to pass from fixed colliders to
    // parts of this body. The checks below find them attached without a step.
    Rigidbody* rb = car->AddComponent<Rigidbody>();
    rb->SetKinematic(true);

    EXPECT_EQ(leftBox->AttachedRigidbody(), rb);
    EXPECT_EQ(rightBox->AttachedRigidbody(), rb);
    EXPECT_EQ(world->FixedColliderCount(), 0u);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));
    EXPECT_EQ(hit.HitCollider, rightBox);
    // The hit names the child that was struck, and the parent shows up only as HitBody.
    EXPECT_EQ(hit.HitObject, right);
    EXPECT_EQ(hit.HitBody, rb);
    // Each child keeps its own layer inside the body.
    EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 50.f, LayerMask::GetMask({"CarParts"}), hit));
    ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, {0, 0, 1}, 50.f, LayerMask::GetMask({"CarParts"}), hit));
    EXPECT_EQ(hit.HitCollider, leftBox);

    std::vector<Collider*> found;
    // Overlaps count colliders and not bodies, so one body gives two results.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 3.f, LayerMask::AllLayers, found), 2);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 3.f, LayerMask::GetMask({"CarDriver"}), found), 1);
    EXPECT_EQ(found[0], rightBox);

    // Without the body the children are fixed colliders again, still where they were.
    rb->SetEnabled(false);
    EXPECT_EQ(leftBox->AttachedRigidbody(), nullptr);
    EXPECT_EQ(world->FixedColliderCount(), 2u);
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));
    EXPECT_EQ(hit.HitCollider, rightBox);
}

TEST_F(QueriesTest, QueriesSeeWhatMovedThisFrame) {
    GameObject* car = scene->CreateObject("car");
    GameObject* part = Box("part", {0, 0, 5}, {1, 1, 1}, LayerMask::CarParts);
    part->GetTransform().SetParent(&car->GetTransform());
    Rigidbody* kin = Body("kin", {10, 0, 5}, {1, 1, 1}, LayerMask::CarParts);
    kin->SetKinematic(true);
    RaycastHit hit;
    const int parts = LayerMask::GetMask({"CarParts"});
    // This first cast finds the part at its old place, so a position kept from it would show up in
    // the casts after the move.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, parts, hit));

    // No step in between: the parent's move, a kinematic body's move and a layer change all count.
    car->GetTransform().SetPosition({3, 0, 0});
    // Both places are tried: the old one must be empty and the new one filled.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, parts, hit));
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50.f, parts, hit));
    EXPECT_EQ(hit.HitObject, part);

    kin->GetTransform().SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, parts, hit));
    EXPECT_EQ(hit.HitObject, kin->GetGameObject());

    part->SetLayer(LayerMask::CarPartsDroped);
    // The old mask must lose the part and the new one must find it, both at the same spot.
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50.f, parts, hit));
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50.f, LayerMask::GetMask({"CarPartsDroped"}), hit));

    // A resized collider answers with its new size.
    part->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));
    // The box is now 3 m deep around z = 5, so its near face is at 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.Distance, 3.5f, 1e-3f);
}

TEST_F(QueriesTest, MovesThatComeWhileOthersWaitAreAllSeen) {
    // Only what changed is synced: a change on top of one not yet synced, or after someone else
    // read the pose, or under a body, must still reach the queries.
    GameObject* car = scene->CreateObject("car");
    GameObject* part = Box("part", {0, 0, 5}, {1, 1, 1}, LayerMask::CarParts);
    part->GetTransform().SetParent(&car->GetTransform());
    Rigidbody* kin = Body("kin", {10, 0, 5}, {1, 1, 1}, LayerMask::CarParts);
    kin->SetKinematic(true);
    GameObject* arm = kin->GetGameObject()->CreateChild("arm");
    arm->GetTransform().SetLocalPosition({0, 3, 0});
    arm->SetLayer(LayerMask::CarDriver);
    arm->AddComponent<BoxCollider>();
    // The step lets the world take in the starting poses, so each case below tests a later change.
    Step(0.02f);
    const int parts = LayerMask::GetMask({"CarParts"});
    RaycastHit hit;

    struct Case {
        // The cases share one scene and run in order, each starting where the last one ended. The
        // empty place at x = 6 is where the first case left the part and the second took it away,
        // so moving or removing a case changes the ones after it.
        const char* what;
        std::function<void()> change;
        glm::vec3 from;
        int mask;
        GameObject* expect;  // null: nothing there
    } cases[] = {
        {"moved twice between queries",
         [&] {
             // The second move comes while the first is still waiting, and the part must be found
             // at x = 6, not 3.
             car->GetTransform().SetPosition({3, 0, 0});
             car->GetTransform().SetPosition({6, 0, 0});
         },
         {6, 0, 0},
         parts,
         part},
        {"moved, read by someone else, moved again",
         [&] {
             // Reading the part's pose between the moves brings it up to date. The second move
             // must still be noticed after that.
             car->GetTransform().SetPosition({2, 0, 0});
             (void)part->GetTransform().Position();
             car->GetTransform().SetPosition({-4, 0, 0});
         },
         {-4, 0, 0},
         parts,
         part},
        {"the old place is empty", [] {}, {6, 0, 0}, parts, nullptr},
        {"a collider moved inside its body",
         [&] {
             // Only the child moves, from y = 3 to y = -2, and its body stays where it is.
             arm->GetTransform().SetLocalPosition({0, -2, 0});
         },
         {10, -2, 0},
         LayerMask::GetMask({"CarDriver"}),
         arm},
        {"the body moved, then its collider's layer changed",
         [&] {
             // The arm goes along to (20, -2, 5). The body's own box has the same layer but spans
             // only y = -0.5 to 0.5, so the ray at y = -2 can meet just the arm.
             kin->GetTransform().SetPosition({20, 0, 5});
             arm->SetLayer(LayerMask::CarParts);
         },
         {20, -2, 0},
         parts,
         arm},
        {"a whole car re-layered",
         [&] { car->SetLayerRecursively(LayerMask::CarDriver); },
         {-4, 0, 0},
         LayerMask::GetMask({"CarDriver"}),
         part},
        {"a collider taken out of its body keeps its place",
         [&] { arm->GetTransform().SetParent(nullptr); },
         {20, -2, 0},
         parts,
         arm},
    };
    for (const Case& c : cases) {
        // The query follows at once, with no step to bring the world up to date first.
        c.change();
        const bool found = Physics::Raycast(c.from, {0, 0, 1}, 50.f, c.mask, hit);
        EXPECT_EQ(found, c.expect != nullptr) << c.what;
        if (found && c.expect) {
            EXPECT_EQ(hit.HitObject, c.expect) << c.what;
        }
    }
    EXPECT_EQ(arm->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    Step(0.02f);
    // The arm no longer has a body, so a step must neither move it nor drop it from the queries.
    ASSERT_TRUE(Physics::Raycast({20, -2, 0}, {0, 0, 1}, 50.f, parts, hit));
    EXPECT_EQ(hit.HitObject, arm) << "and stays there through a step";
}

TEST_F(QueriesTest, DestroyedAndInactiveObjectsLeaveTheWorld) {
    GameObject* fixed = Box("fixed", {0, 0, 5}, {1, 1, 1});
    Rigidbody* body = Body("body", {0, 0, 10}, {1, 1, 1});
    // Without gravity the body stays on the ray's line through the steps.
    body->SetUseGravity(false);
    Step(0.02f);
    EXPECT_EQ(world->NativeObjectCount(), 2);
    RaycastHit hit;

    fixed->SetActive(false);
    // Deactivating takes the object out at once, before any step.
    EXPECT_EQ(world->NativeObjectCount(), 1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));
    // The fixed box in front had hidden this body from the ray.
    EXPECT_EQ(hit.HitObject, body->GetGameObject());
    fixed->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));
    EXPECT_EQ(hit.HitObject, fixed);

    GameObject::Destroy(fixed);
    GameObject::Destroy(body->GetGameObject());
    // The counts are read after a step that follows both Destroy calls.
    Step(0.02f);
    EXPECT_EQ(world->NativeObjectCount(), 0);
    EXPECT_EQ(world->BodyCount(), 0u);
    EXPECT_EQ(world->FixedColliderCount(), 0u);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));

    // Removing only the collider of a body keeps the body, now without a shape.
    Rigidbody* other = Body("other", {0, 0, 10}, {1, 1, 1});
    // This destroys the component alone, so the object and its Rigidbody live on.
    GameObject::Destroy(other->GetGameObject()->GetComponent<BoxCollider>());
    Step();
    EXPECT_EQ(world->BodyCount(), 1u);
    EXPECT_TRUE(other->Colliders().empty());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, LayerMask::AllLayers, hit));
}

TEST_F(QueriesTest, NoWorldMeansNoHits) {
    Scene other("other");
    // The static queries go through the active scene, and this one was given no physics world.
    other.MakeActive();
    RaycastHit hit;
    // The list starts with one entry, so finding it empty proves that the query clears it even
    // when there is no world to search.
    std::vector<Collider*> found{nullptr};
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.f, LayerMask::AllLayers, hit));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::AllLayers, found), 0);
    EXPECT_TRUE(found.empty());
    // The fixture's scene is made active again before the local one is destroyed at the end of the
    // test.
    scene->MakeActive();
}

}  // namespace
}  // namespace lf

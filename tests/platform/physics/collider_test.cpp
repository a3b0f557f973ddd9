/*
 * Checks collider geometry in world space: closest points, bounding boxes and the overlap of
 * bounds. Shapes are placed through their transforms and queried directly without stepping the
 * world, so the expected numbers can be worked out by hand from position, rotation, scale and
 * size.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace lf {
namespace {

class ColliderTest : public PhysicsFixture {};

TEST_F(ColliderTest, ClosestPointAndBoundsPerShape) {
    GameObject* boxObj = scene->CreateObject("box");
    boxObj->GetTransform().SetPosition({10, 0, 0});
    boxObj->GetTransform().SetEulerAngles({0, 90, 0});  // local x now points along world -z
    boxObj->GetTransform().SetLocalScale({2, 1, 1});
    auto* box = boxObj->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    // The x scale of 2 makes the box 2 long and moves its centre 1 along local x, which the yaw
    // turns to world -z. The centre lands at (10, 0, -1), so the box covers x 9.5 to 10.5 and z -2
    // to 0.
    box->SetCenter({0.5f, 0, 0});  // scaled: 1 along local x

    GameObject* sphereObj = scene->CreateObject("sphere");
    auto* sphere = sphereObj->AddComponent<SphereCollider>();
    sphere->SetRadius(1.f);

    GameObject* capObj = scene->CreateObject("capsule");
    capObj->GetTransform().SetPosition({0, 0, 10});
    auto* capsule = capObj->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height includes both caps: 3 in total reaches 1.5 each way along x, a core segment of 1
    // plus the radius of 0.5.
    capsule->SetHeight(3.f);
    capsule->SetDirection(CapsuleDirection::X);

    GameObject* hullObj = scene->CreateObject("hull");
    hullObj->GetTransform().SetPosition({0, 10, 0});
    auto* hull = hullObj->AddComponent<MeshCollider>();
    hull->SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});  // a corner tetrahedron

    // A point inside a shape is its own closest point. Outside the sphere, (0, 3, 4) has length 5
    // and scales down to (0, 0.6, 0.8). For the hull face, (1, 1, 1) relative to the object drops
    // onto the plane x + y + z = 1 at one third on each axis.
    struct Case {
        const char* name;
        Collider* c;
        glm::vec3 p, closest;
    } cases[] = {
        {"box inside", box, {10, 0, -1}, {10, 0, -1}},
        {"box front", box, {10, 0, -5}, {10, 0, -2}},  // box spans z -2..0 after the yaw
        {"box side", box, {13, 0.2f, -1}, {10.5f, 0.2f, -1}},
        {"box corner", box, {12, 3, 1}, {10.5f, 0.5f, 0}},
        {"sphere outside", sphere, {0, 3, 4}, {0, 0.6f, 0.8f}},
        {"sphere inside", sphere, {0.2f, 0.1f, 0}, {0.2f, 0.1f, 0}},
        {"capsule cap", capsule, {5, 0, 10}, {1.5f, 0, 10}},
        {"capsule side", capsule, {0.3f, 2, 10}, {0.3f, 0.5f, 10}},
        {"hull face", hull, {1, 11, 1}, {1.f / 3.f, 10 + 1.f / 3.f, 1.f / 3.f}},
        {"hull vertex", hull, {3, 10, 0}, {1, 10, 0}},
        {"hull inside", hull, {0.1f, 10.1f, 0.1f}, {0.1f, 10.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVecNear(c.c->ClosestPoint(c.p), c.closest, 2e-3f);
    }

    struct BoundsCase {
        Collider* c;
        glm::vec3 min, max;
    } bounds[] = {
        {box, {9.5f, -0.5f, -2}, {10.5f, 0.5f, 0}},
        {sphere, {-1, -1, -1}, {1, 1, 1}},
        {capsule, {-1.5f, -0.5f, 9.5f}, {1.5f, 0.5f, 10.5f}},
        {hull, {0, 10, 0}, {1, 11, 1}},
    };
    for (const BoundsCase& b : bounds) {
        SCOPED_TRACE(b.c->GetGameObject()->Name());
        ExpectVecNear(b.c->Bounds().Min(), b.min);
        ExpectVecNear(b.c->Bounds().Max(), b.max);
    }
}

TEST_F(ColliderTest, BoundsIntersectIncludesTouching) {
    const Bounds a = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    struct Case {
        glm::vec3 min, max;
        bool hit;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, {2, 2, 2}, true}, {{1, 0, 0}, {2, 1, 1}, true},  // face to face
        {{1.001f, 0, 0}, {2, 1, 1}, false},    {{0, 0, -2}, {1, 1, -0.01f}, false},
        {{-1, -1, -1}, {2, 2, 2}, true},  // around it
    };
    for (const Case& c : cases) {
        const Bounds b = Bounds::FromMinMax(c.min, c.max);
        // Tested both ways round, since the answer must not depend on which box asks.
        EXPECT_EQ(a.Intersects(b), c.hit);
        EXPECT_EQ(b.Intersects(a), c.hit);
    }
    // Car push: two boxes side by side meet once one moves over.
    Box("player", {0, 0, 0}, {2, 1, 4});
    // The player covers x -1 to 1 and this box 1.5 to 3.5, leaving a gap of 0.5. Moved to 1.9 it
    // covers 0.9 to 2.9 and overlaps by 0.1.
    GameObject* enemy = Box("enemy", {2.5f, 0, 0}, {2, 1, 4});
    const Collider* p = scene->Find("player")->GetComponent<BoxCollider>();
    const Collider* e = enemy->GetComponent<BoxCollider>();
    EXPECT_FALSE(p->Bounds().Intersects(e->Bounds()));
    // No step follows the move, so Bounds has to reflect the new transform at once.
    enemy->GetTransform().SetPosition({1.9f, 0, 0});
    EXPECT_TRUE(p->Bounds().Intersects(e->Bounds()));
}

}  // namespace
}  // namespace lf

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"

namespace lf {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = SceneFixture;

TEST_F(TransformTest, ChildFollowsParentPoseAndScale) {
    GameObject* p = scene->CreateObject("p");
    GameObject* c = p->CreateChild("c");
    p->GetTransform().SetPosition({10, 0, 0});
    p->GetTransform().SetEulerAngles({0, 90, 0});
    p->GetTransform().SetLocalScale({2, 2, 2});
    c->GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw +90 turns forward (+z) to the right (+x).
    ExpectNear(c->GetTransform().Position(), {12, 0, 0});
    ExpectNear(c->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(c->GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(p->GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPose) {
    GameObject* p = scene->CreateObject("p");
    p->GetTransform().SetPosition({5, 1, 0});
    p->GetTransform().SetEulerAngles({0, 45, 0});
    for (bool stays : {true, false}) {
        GameObject* c = scene->CreateObject("c");
        c->GetTransform().SetPosition({1, 2, 3});
        c->GetTransform().SetParent(&p->GetTransform(), stays);
        if (stays) {
            ExpectNear(c->GetTransform().Position(), {1, 2, 3});
            ExpectNear(c->GetTransform().EulerAngles(), {0, 0, 0});
        } else {
            ExpectNear(c->GetTransform().LocalPosition(), {1, 2, 3});
            ExpectNear(c->GetTransform().EulerAngles(), {0, 45, 0});
        }
        c->GetTransform().SetParent(nullptr);
        EXPECT_EQ(c->GetTransform().Parent(), nullptr);
    }
}

TEST_F(TransformTest, EulerRoundTripAndLookAt) {
    GameObject* g = scene->CreateObject("g");
    for (glm::vec3 e : {glm::vec3(30, 60, 10), glm::vec3(0, 270, 0), glm::vec3(350, 10, 20)}) {
        g->GetTransform().SetEulerAngles(e);
        ExpectNear(g->GetTransform().EulerAngles(), e, 1e-2f);
    }
    g->GetTransform().SetPosition({0, 0, 0});
    g->GetTransform().LookAt({-3, 0, 0});
    ExpectNear(g->GetTransform().Forward(), {-1, 0, 0});
    ExpectNear(g->GetTransform().EulerAngles(), {0, 270, 0}, 1e-2f);
}

TEST_F(TransformTest, ParentCycleIsRefused) {
    LogCapture log;
    GameObject* a = scene->CreateObject("a");
    GameObject* b = a->CreateChild("b");
    a->GetTransform().SetParent(&b->GetTransform());
    EXPECT_EQ(b->GetTransform().Parent(), &a->GetTransform());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(RandomTest, RangeRules) {
    Random::InitState(7);
    bool sawMaxInt = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = Random::Range(1.f, 2.f);
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 2.f);
        sawMaxInt |= v == 2;
    }
    EXPECT_TRUE(sawMaxInt);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    float a = Random::Value();
    Random::InitState(42);
    EXPECT_EQ(a, Random::Value());
}

}  // namespace
}  // namespace lf

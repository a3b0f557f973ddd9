/*
 * Tests world poses through chains of parents, the notices sent to transform watchers, and the
 * ranges of the random generator. The transform tests change one link and read another, and the
 * reads are part of the test: a read brings the kept pose up to date and lets the next move be
 * announced again. An extra or a missing read can therefore change the expected counts. The random
 * test needs no scene and seeds the generator itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneFixture.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/TransformWatcher.h"

namespace lf {
namespace {

// The tolerance is absolute and applies to each component. Angles are compared as plain numbers,
// so 359.99 does not match 0.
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
    // The parent's scale makes this offset (0, 0, 2), its yaw turns that into (2, 0, 0), and its
    // position adds 10 on x, which gives (12, 0, 0).
    c->GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw +90 turns forward (+z) to the right (+x).
    ExpectNear(c->GetTransform().Position(), {12, 0, 0});
    ExpectNear(c->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(c->GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(p->GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

// The world scale is kept with the world matrix: a scale change above, or a new parent, after
// it was read must show on the next read.
TEST_F(TransformTest, LossyScaleFollowsLaterChangesAbove) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = a->CreateChild("b");
    GameObject* c = b->CreateChild("c");
    GameObject* other = scene->CreateObject("other");
    other->GetTransform().SetLocalScale({5, 5, 5});
    b->GetTransform().SetLocalScale({1, 2, 1});
    c->GetTransform().SetLocalScale({3, 1, 1});
    Transform& t = c->GetTransform();
    // Scales multiply per axis down the chain: (1, 2, 1) times (3, 1, 1).
    ExpectNear(t.LossyScale(), {3, 2, 1});
    a->GetTransform().SetLocalScale({2, 2, 2});
    ExpectNear(t.LossyScale(), {6, 4, 2});
    // Read in between, then the middle changes: the top is clean, the middle dirty again.
    b->GetTransform().SetLocalScale({1, 1, 4});
    ExpectNear(t.LossyScale(), {6, 2, 8});
    // With false the local scale (3, 1, 1) is kept, so the world scale becomes five times that;
    // with no parent below, it is the local scale alone.
    t.SetParent(&other->GetTransform(), false);
    ExpectNear(t.LossyScale(), {15, 5, 5});
    t.SetParent(nullptr, false);
    ExpectNear(t.LossyScale(), {3, 1, 1});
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
            // The child had no rotation of its own, so keeping the world pose must cancel the
            // parent's 45 degrees; in the other case it takes them on.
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
    // The angles are written within 0 to 360, because that is the form read back: 350 rather than
    // -10, and 270 for a look along -x.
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
    // a is already the parent of b, so the call must leave both links as they were and log one
    // line.
    a->GetTransform().SetParent(&b->GetTransform());
    EXPECT_EQ(b->GetTransform().Parent(), &a->GetTransform());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

struct CountingWatcher final : TransformWatcher {
    void TransformChanged() override { ++calls; }
    int calls = 0;
};

TEST_F(TransformTest, WatchersHearOfAChangeOnceUntilThePoseIsRead) {
    // A chain 100 deep, every link watched.
    GameObject* root = scene->CreateObject("root");
    std::vector<GameObject*> chain{root};
    for (int i = 1; i < 100; ++i) {
        chain.push_back(chain.back()->CreateChild("link"));
        chain.back()->GetTransform().SetLocalPosition({0, 1, 0});
    }
    // Sized once, since the watchers are registered by reference: the vector must not grow while
    // the transforms know its elements.
    std::vector<CountingWatcher> watchers(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) chain[i]->GetTransform().AddWatcher(watchers[i]);
    auto told = [&] {
        int n = 0;
        for (const CountingWatcher& w : watchers) n += w.calls;
        return n;
    };
    Transform& leaf = chain.back()->GetTransform();
    // This read makes the whole chain clean. Without it the first move below would not be sure to
    // reach every watcher.
    ExpectNear(leaf.Position(), {0, 99, 0});
    const uint32_t before = leaf.Version();

    root->GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(told(), 100) << "every link hears of the first move";
    root->GetTransform().SetPosition({7, 0, 0});
    // Link 50 now adds 2 instead of 1, so the leaf ends at 100 on y rather than 99.
    chain[50]->GetTransform().SetLocalPosition({0, 2, 0});
    EXPECT_EQ(told(), 100) << "nobody has read a pose since: the moves stop at the root and at link 50";
    EXPECT_NE(leaf.Version(), before);
    ExpectNear(leaf.Position(), {7, 100, 0});

    // Reading the leaf read the whole chain: the next move is heard again, the version moves on.
    const uint32_t read = leaf.Version();
    root->GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(told(), 200);
    EXPECT_NE(leaf.Version(), read);

    // A layer change is heard whether or not the pose was read; the same layer again is none.
    chain[3]->SetLayer(4);
    chain[3]->SetLayer(4);
    // Two moves heard, at the first change and after the read, plus one layer change.
    EXPECT_EQ(watchers[3].calls, 3);
    // Every link changes layer here, link 3 from 4 to 6, so the total is 200 + 1 + 100 = 301.
    root->SetLayerRecursively(6);
    EXPECT_EQ(told(), 301);

    for (size_t i = 0; i < chain.size(); ++i) chain[i]->GetTransform().RemoveWatcher(watchers[i]);
    // Reading again makes the chain clean, so a watcher still registered would hear the next move
    // and the check below would fail.
    leaf.Position();
    root->GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(told(), 301) << "removed watchers hear nothing";
    ExpectNear(leaf.Position(), {1, 100, 0});
}

TEST(RandomTest, RangeRules) {
    Random::InitState(7);
    bool sawMaxInt = false;
    for (int i = 0; i < 2000; ++i) {
        // The argument types pick the overload: integers leave out the upper bound, floats may
        // return it. The flag below makes sure that 2, the highest integer allowed, does come up.
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = Random::Range(1.f, 2.f);
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 2.f);
        sawMaxInt |= v == 2;
    }
    EXPECT_TRUE(sawMaxInt);
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    float a = Random::Value();
    Random::InitState(42);
    EXPECT_EQ(a, Random::Value());
}

}  // namespace
}  // namespace lf

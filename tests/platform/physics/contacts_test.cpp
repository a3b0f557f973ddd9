#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <string>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace lf {
namespace {

enum class Kind { Fixed, FixedTrigger, Kinematic, Dynamic, DynamicTrigger };

class ContactsTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        world->SetGravity(glm::vec3(0.f));
    }

    // A 1 m box of the given kind; its Bullet object answers to the returned component.
    const void* Make(Kind kind, glm::vec3 pos) {
        GameObject* g = Box("box", pos, {1, 1, 1});
        auto* box = g->GetComponent<BoxCollider>();
        box->SetTrigger(kind == Kind::FixedTrigger || kind == Kind::DynamicTrigger);
        if (kind == Kind::Fixed || kind == Kind::FixedTrigger) return box;
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetKinematic(kind == Kind::Kinematic);
        return rb;
    }

    static const void* Owner(const btBroadphaseProxy* p) {
        return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer();
    }

    // The broadphase holds a pair for the two objects (so the narrowphase sees them).
    bool Paired(const void* a, const void* b) {
        btOverlappingPairCache* cache = world->Native().getBroadphase()->getOverlappingPairCache();
        for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
            const btBroadphasePair& p = cache->getOverlappingPairArray()[i];
            const void* x = Owner(p.m_pProxy0);
            const void* y = Owner(p.m_pProxy1);
            if ((x == a && y == b) || (x == b && y == a)) return true;
        }
        return false;
    }
};

TEST_F(ContactsTest, OnlyADynamicBodyAgainstSomethingSolidMakesAPair) {
    struct Case {
        Kind a, b;
        bool paired;
    } cases[] = {
        {Kind::Kinematic, Kind::Kinematic, false},     // a car's body inside its crew's bones
        {Kind::Kinematic, Kind::Fixed, false},         //
        {Kind::Kinematic, Kind::FixedTrigger, false},  // the car's push box
        {Kind::Dynamic, Kind::Fixed, true},            // debris on the road
        {Kind::Dynamic, Kind::Kinematic, true},        //
        {Kind::Dynamic, Kind::Dynamic, true},          //
        {Kind::Dynamic, Kind::FixedTrigger, false},    // triggers push nothing
        {Kind::DynamicTrigger, Kind::Fixed, false},    //
        {Kind::DynamicTrigger, Kind::Dynamic, false},  //
    };
    struct Made {
        const void* a;
        const void* b;
    };
    std::vector<Made> made;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case overlapping by half a metre, far from the others.
        const glm::vec3 at(10.f * static_cast<float>(i), 0.f, 0.f);
        made.push_back({Make(cases[i].a, at), Make(cases[i].b, at + glm::vec3(0.f, 0.5f, 0.f))});
    }
    Step(0.02f);
    Step(0.02f);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Paired(made[i].a, made[i].b), cases[i].paired) << "case " << i;

    // Queries still see every one of them, triggers included.
    for (size_t i = 0; i < std::size(cases); ++i) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({10.f * static_cast<float>(i), 5.f, 0.f}, {0, -1, 0}, 10.f,
                                     LayerMask::AllLayers, hit))
            << "case " << i;
    }
}

TEST_F(ContactsTest, SwitchingBetweenKinematicAndDynamicPairsAgain) {
    // A shot-off part sitting in the car's case: nothing while both ride the car, a pair as soon
    // as the part drops, none again once it is posed on the car once more.
    const void* shell = Make(Kind::Kinematic, {0, 0, 0});
    auto* part = static_cast<Rigidbody*>(const_cast<void*>(Make(Kind::Kinematic, {0, 0.5f, 0})));
    // A few steps with both riding still.
    for (int i = 0; i < 5; ++i) Step(0.02f);
    EXPECT_FALSE(Paired(shell, part));

    part->SetKinematic(false);
    Step(0.02f);
    EXPECT_TRUE(Paired(shell, part));

    part->SetKinematic(true);
    part->GetTransform().SetPosition({0, 0.5f, 0});
    Step(0.02f);
    EXPECT_FALSE(Paired(shell, part));
}

}  // namespace
}  // namespace lf

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

// Counts the heap allocations of this test program (ours and the standard library's through
// operator new, Bullet's as the blocks its pool takes from the system heap), so steady play can
// be checked for none.
namespace {
std::atomic<long> allocations{0};
long BulletAllocations() {
    return lf::BulletAllocator::Counters().systemAllocations;
}
}  // namespace
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace lf {
namespace {

using AllocationTest = PhysicsFixture;

TEST_F(AllocationTest, SteadyStepsAndQueriesDoNotAllocate) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::Floor);
    std::vector<Rigidbody*> pieces;
    for (int i = 0; i < 20; ++i) {
        GameObject* g = scene->CreateObject("piece");
        g->SetLayer(i % 2 ? LayerMask::CarPartsDroped : LayerMask::Default);
        g->GetTransform().SetPosition({(i % 5) * 1.5f, 2.f + i * 0.3f, (i / 5) * 1.5f});
        if (i % 3) {
            g->AddComponent<BoxCollider>()->SetSize({0.5f, 0.3f, 0.4f});
        } else {
            g->AddComponent<MeshCollider>()->SetPoints(
                {{-0.3f, 0, -0.3f}, {0.3f, 0, -0.3f}, {0, 0, 0.3f}, {0, 0.4f, 0}});
        }
        Rigidbody* rb = g->AddComponent<Rigidbody>();
        rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
        pieces.push_back(rb);
    }
    Rigidbody* car = Body("car", {0, 1, -5}, {2, 1, 4}, LayerMask::CarParts);
    car->SetKinematic(true);

    std::vector<RaycastHit> hits;
    std::vector<Collider*> found;
    hits.reserve(32);
    found.reserve(32);
    auto frame = [&](int i, bool blast) {
        car->GetTransform().SetPosition({0.f, 1.f, -5.f + 0.01f * i});
        Step(1.f / 60.f);
        RaycastHit hit;
        Physics::Raycast({0, 5, -5}, {0, -1, 0}, 20.f, LayerMask::AllLayers, hit);
        Physics::RaycastAll({-1, 1, -10}, {0.2f, 0, 1}, 50.f, LayerMask::AllLayers, hits);
        Physics::OverlapSphere({2, 0.5f, 2}, 2.f, LayerMask::AllLayers, found);
        pieces[i % pieces.size()]->ClosestPointOnBody({2, 3, 2});
        if (blast) pieces[i % pieces.size()]->AddExplosionForce(5.f, {2, 0, 2}, 4.f, 1.f, ForceMode::Impulse);
    };
    const long atStart = allocations.load() + lf::BulletAllocator::Counters().blocksInUse;
    int i = 0;
    for (; i < 400; ++i) frame(i, i % 20 == 0);  // pools and arrays reach their size, the debris settles
    EXPECT_GT(allocations.load() + lf::BulletAllocator::Counters().blocksInUse, atStart)
        << "the counters see the warm-up";

    // A moving car, queries and resting debris.
    long ours = allocations.load(), bullet = BulletAllocations();
    for (const int end = i + 120; i < end; ++i) frame(i, false);
    EXPECT_EQ(allocations.load() - ours, 0);
    EXPECT_EQ(BulletAllocations() - bullet, 0);

    // Blasts wake debris every frame: broadphase nodes, pairs and contacts come and go, from
    // the pool.
    ours = allocations.load();
    bullet = BulletAllocations();
    const long blocks = lf::BulletAllocator::Counters().allocations;
    for (const int end = i + 120; i < end; ++i) frame(i, true);
    EXPECT_EQ(allocations.load() - ours, 0);
    EXPECT_GT(lf::BulletAllocator::Counters().allocations, blocks) << "Bullet did ask for memory";
    EXPECT_EQ(BulletAllocations() - bullet, 0);
}

}  // namespace
}  // namespace lf

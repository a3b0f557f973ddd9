/*
 * Simulates two guns firing without pause at a fixed group of targets and reports frame time, heap
 * allocations per frame and bullets created. Global new and delete are replaced so that
 * allocations anywhere in the program are counted. The benchmark builds the scene, targets and
 * guns, runs warm-up frames to fill the pools, and only then notes the allocation count that the
 * timed frames are compared with.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "crews/CarDriverBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "vehicles/VehicleView.h"
#include "weapons/BulletBase.h"
#include "weapons/ParticlesPoolObject.h"
#include "weapons/GunMachinegun.h"
#include "weapons/GunRocketLauncher.h"

// Counts heap allocations so steady fire can show it allocates nothing. The sanitizers bring
// their own allocator: no counting there (the counter then reads 0).
static std::atomic<long> allocations{0};
#ifndef __SANITIZE_ADDRESS__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// The default array new forwards here, so arrays are counted as well. Over-aligned allocations use
// other overloads, which aren't replaced, and stay out of the count.
void* operator new(std::size_t n) {
    // Relaxed order is enough, since the counter is only a tally and no other data is published
    // through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for running out of memory, so a zero-byte
    // request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both delete forms must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace {

using namespace lf;

// The car view the blast's parts hang on.
class BenchView : public VehicleView {
public:
    // Fixed answers keep the target alive at full health however many blasts reach it, so the load
    // is the same in late frames as in early ones.
    void OnCarCreated(const CarHealth&) override {}
    bool IsCarDestroyed() const override { return false; }
    float FullCarHp() const override { return 1.f; }
    float CurrentCarHP() const override { return 1.f; }
};

// Where the rockets land: six parts on one view and a gunner, so every blast finds them all.
void PlaceTargets(Scene& scene, glm::vec3 at) {
    GameObject* view = scene.CreateObject("view");
    view->AddComponent<BenchView>();
    for (int i = 0; i < 6; ++i) {
        GameObject* part = scene.CreateObject("part", view);
        part->SetLayer(LayerMask::CarParts);
        // The parts stand 0.3 apart along x, from the aim point to 1.5 beside it.
        part->GetTransform().SetPosition(at + glm::vec3(0.3f * static_cast<float>(i), 0.f, 0.f));
        part->AddComponent<SphereCollider>()->SetRadius(0.1f);
        part->AddComponent<ShootCarPartListener>();
    }
    GameObject* gunner = scene.CreateObject("gunner");
    auto* character = gunner->AddComponent<CarDriverBase>();
    character->CurrentDriverConfig.driverType = AnimationType::Gunner;
    GameObject* body = gunner->CreateChild("body");
    body->SetLayer(LayerMask::CarDriver);
    body->GetTransform().SetPosition(at + glm::vec3(0.f, 0.5f, 0.f));
    body->AddComponent<SphereCollider>()->SetRadius(0.1f);
    // The collider and listener sit on the child body, so the link to the character on the parent
    // is set by hand.
    body->AddComponent<ShootDriverListener>()->driver = character;
}

// Builds a gun by hand under its own socket, with two muzzles and factories for its bullets and
// flashes. The gun stores the address of config, not a copy, so later changes to the caller's
// struct reach it.
template <class G>
G* MakeGun(Scene& scene, GunType type, GunConfig& config) {
    GameObject* socket = scene.CreateObject("socket");
    GameObject* go = socket->CreateChild("gun");
    G* gun = go->AddComponent<G>();
    gun->currentGunType = type;
    gun->CurrentConfig = &config;
    for (int i = 0; i < 2; ++i) gun->shootPoses.push_back(&go->CreateChild("Muzzle")->GetTransform());
    gun->_bulletLink = Template<BulletBase>("Bullet", [](GameObject* r) { return r->AddComponent<BulletBase>(); });
    gun->_gunFireFXLink = Template<ParticlesPoolObject>("Flash", [](GameObject* r) {
        auto* fx = r->AddComponent<ParticlesPoolObject>();
        fx->lifeTime = 0.15f;
        return fx;
    });
    return gun;
}

// One frame of steady fire: a machine gun at its cadence and a rocket launcher with a blast
// on six parts, bullets and flashes in flight. Pools are warm after the first second.
void BM_SteadyFireFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Time::Reset();
    Scene scene("bench");
    scene.MakeActive();
    PhysicsWorld::Install(scene);
    // The same point is the aim of both guns below; move them together or the rockets land away
    // from the parts.
    PlaceTargets(scene, {0.f, 1.f, 12.f});

    GunConfig mgConfig;
    mgConfig.type = GunType::MachineGun;
    mgConfig.shotCD = 0.15f;
    mgConfig.shotFlySpeed = 0.12f;
    GunConfig rocketConfig;
    rocketConfig.type = GunType::BoomR;
    rocketConfig.shotCD = 0.7f;
    rocketConfig.shotFlySpeed = 0.35f;
    auto* mg = MakeGun<GunMachinegun>(scene, GunType::MachineGun, mgConfig);
    auto* rocket = MakeGun<GunRocketLauncher>(scene, GunType::BoomR, rocketConfig);
    rocket->blowFx = Template<ParticlesPoolObject>("Blast", [](GameObject* r) {
        auto* fx = r->AddComponent<ParticlesPoolObject>();
        fx->lifeTime = 1.2f;
        return fx;
    });

    const float dt = 1.f / 60.f;
    float mgTimer = 0.f, rocketTimer = 0.f;
    auto frame = [&] {
        Time::BeginFrame(dt);
        mgTimer += dt;
        rocketTimer += dt;
        // At 60 frames a second 0.15 s is about 9 frames, and the rocket's 0.7 s about 42. Setting
        // the timer to zero drops any overshoot, so shots can't bunch up.
        if (mgTimer >= mgConfig.shotCD) {
            mgTimer = 0.f;
            mg->StartBullet({0.f, 1.f, 12.f}, nullptr, ShootHitType::CarHit, true);
        }
        if (rocketTimer >= rocketConfig.shotCD) {
            rocketTimer = 0.f;
            rocket->PlayBeforeShotSound();
            rocket->StartBullet({0.f, 1.f, 12.f}, nullptr, ShootHitType::CarHit, true);
        }
        scene.Tick();
    };
    // 180 frames are 3 s of play, enough for about four rockets and longer than the 1.2 s a blast
    // lives, so effects have had time to expire before counting begins.
    for (int i = 0; i < 180; ++i) frame();  // warm the pools

    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    // Totals since the pools were made, warm-up included. They should stay small however many
    // iterations run; growth with the run length means bullets aren't being reused.
    state.counters["bullets_built"] =
        static_cast<double>(mg->BulletsPool().CreatedCount() + rocket->BulletsPool().CreatedCount());
}
BENCHMARK(BM_SteadyFireFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Checks emission rate, lifetime, bursts, the pool limit, frame stepping, simulation space and
 * values that change over a particle's life. Most tests call Simulate with steps they choose, so
 * the expected counts follow from rate, time and lifetime alone. One test runs the fixture's
 * frames instead, to cover start-up and time scale. Systems come from Make, and each test then
 * overrides only the fields it depends on.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace lf {
namespace {

class ParticleTest : public SceneFixture {
protected:
    ParticleSystem* Make(float rate, float lifetime, int max = 1000) {
        GameObject* go = scene->CreateObject("Fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetMaxParticles(max);
        ps->RateOverTime = rate;
        // Both values are equal, so all particles live equally long and the number alive can be
        // worked out in advance.
        ps->StartLifetime = {lifetime, lifetime};
        ps->StartSpeed = {1.f, 1.f};
        return ps;
    }
};

TEST_F(ParticleTest, EmitsAtTheRateAndExpiresAtTheLifetime) {
    ParticleSystem* ps = Make(20.f, 10.f);
    // Five seconds outlast the two simulated here, so the non-looping system emits throughout. At
    // 20 per second that gives 20, then 40, and the lifetime of 10 keeps them all alive.
    ps->Duration = 5.f;
    ps->Looping = false;
    ps->Play();
    for (int i = 0; i < 60; ++i) ps->Simulate(1.f / 60.f);
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
    // A big step emits the same as many small ones.
    ps->Simulate(1.f);
    EXPECT_NEAR(ps->ParticleCount(), 40, 1);

    ParticleSystem* shortLived = Make(10.f, 0.5f);
    shortLived->Play();
    // Two seconds emit about 20 particles, but with a lifetime of 0.5 only 10 * 0.5 = 5 are alive
    // at the end.
    for (int i = 0; i < 120; ++i) shortLived->Simulate(1.f / 60.f);
    // Only the last half second's particles are alive.
    EXPECT_NEAR(shortLived->ParticleCount(), 5, 1);
    shortLived->Stop();
    EXPECT_FALSE(shortLived->IsPlaying());
    EXPECT_GT(shortLived->ParticleCount(), 0);  // stopping lets the living finish
    // Just over the 0.5 lifetime, so even the youngest particle expires in this one step.
    shortLived->Simulate(0.51f);
    EXPECT_EQ(shortLived->ParticleCount(), 0);
    EXPECT_FALSE(shortLived->IsAlive());
}

TEST_F(ParticleTest, NonLoopingStopsAfterItsDurationAndBurstsFireOncePerCycle) {
    // A rate of zero leaves the bursts as the only source of particles.
    ParticleSystem* ps = Make(0.f, 5.f);
    ps->Duration = 1.f;
    ps->Looping = false;
    ps->SetBursts({{0.f, 12}, {0.5f, 3}});
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 12);
    // Time goes from 0.1 to 0.6 and crosses the burst at 0.5, giving 12 + 3 = 15.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 15);
    // Time reaches 1.6, past the duration of 1. A second cycle would fire the bursts again and
    // show as more than 15.
    ps->Simulate(1.f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 15);

    ParticleSystem* loop = Make(0.f, 50.f);
    loop->Duration = 1.f;
    loop->SetBursts({{0.f, 10}});
    loop->Play();
    // One burst of 10 for each of three cycles gives 30; the lifetime of 50 means none expire
    // meanwhile.
    for (int i = 0; i < 150; ++i) loop->Simulate(1.f / 50.f);  // three seconds
    EXPECT_EQ(loop->ParticleCount(), 30);
    EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(ParticleTest, PoolNeverGrowsBeyondMax) {
    ParticleSystem* ps = Make(1000.f, 5.f, 50);
    ps->Play();
    // Asking for 80 with room for 50 fills the pool and drops the rest.
    ps->Emit(80);
    EXPECT_EQ(ps->ParticleCount(), 50);
    const auto* storage = ps->Particles();
    for (int i = 0; i < 30; ++i) ps->Simulate(1.f / 30.f);
    EXPECT_EQ(ps->ParticleCount(), 50);
    EXPECT_EQ(ps->MaxParticles(), 50);
    EXPECT_EQ(ps->Particles(), storage);  // same pool, no reallocation
    // With true the living particles go at once, unlike the plain Stop, which lets them finish.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Emit(5);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, PlaysOnStartAndStepsInScaledTime) {
    ParticleSystem* autoPlay = Make(30.f, 5.f);
    ParticleSystem* stopped = Make(30.f, 5.f);
    stopped->Stop();  // before Start: PlayOnAwake no longer applies
    Step();
    EXPECT_TRUE(autoPlay->IsPlaying());
    EXPECT_FALSE(stopped->IsPlaying());
    StepFor(1.f);
    int count = autoPlay->ParticleCount();
    EXPECT_NEAR(count, 30, 2);
    float age = autoPlay->Particles()[0].Age;
    // Frames still run at scale zero but no scaled time passes, so count and age must match
    // exactly, not nearly.
    Time::SetTimeScale(0.f);
    StepFor(1.f);
    EXPECT_EQ(autoPlay->ParticleCount(), count);
    EXPECT_EQ(autoPlay->Particles()[0].Age, age);
    Time::SetTimeScale(1.f);
    EXPECT_EQ(stopped->ParticleCount(), 0);
    // A stopped system stays registered with the render world, so both are counted.
    EXPECT_EQ(RenderWorld::Of(*scene).ParticleSystems().size(), 2u);
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
    ParticleSystem* local = Make(0.f, 5.f);
    ParticleSystem* world = Make(0.f, 5.f);
    world->SimulationSpace = ParticleSystem::Space::World;
    // Zero speed and radius put the particle exactly on the emitter, and it is emitted before the
    // emitter moves. Only the simulation space can then decide whether it ends at 5 or stays at 0.
    for (auto* ps : {local, world}) {
        ps->StartSpeed = {0.f, 0.f};
        ps->ShapeRadius = 0.f;
        ps->Emit(1);
        ps->GetTransform().SetPosition({5.f, 0.f, 0.f});
    }
    EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, 5.f, 1e-5f);
    EXPECT_NEAR(world->WorldPosition(world->Particles()[0]).x, 0.f, 1e-5f);
}

TEST_F(ParticleTest, ColourSizeAndGravityOverLife) {
    ParticleSystem* ps = Make(0.f, 1.f);
    ps->StartColor = {1.f, 1.f, 1.f, 1.f};
    // The keys are given out of time order on purpose, so lookups are right only if they get
    // sorted. At 0.25, halfway between red at 0 and green at 0.5, the blend is (0.5, 0.5, 0, 1).
    ps->SetColorOverLifetime(
        {{1.f, {0.f, 0.f, 1.f, 0.f}}, {0.f, {1.f, 0.f, 0.f, 1.f}}, {0.5f, {0.f, 1.f, 0.f, 1.f}}});
    EXPECT_EQ(ps->ColorOverLifetime(0.f), glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(ps->ColorOverLifetime(0.25f), glm::vec4(0.5f, 0.5f, 0.f, 1.f));
    EXPECT_EQ(ps->ColorOverLifetime(1.f), glm::vec4(0.f, 0.f, 1.f, 0.f));

    ps->StartSize = {2.f, 2.f};
    ps->EndSizeScale = 0.f;
    ps->StartSpeed = {0.f, 0.f};
    ps->GravityModifier = 1.f;
    ps->SimulationSpace = ParticleSystem::Space::World;
    ps->Emit(1);
    // Half of the one-second life: the size scale is midway from 1 to 0, so 2 * 0.5 = 1, and the
    // colour sits exactly on the green key.
    ps->Simulate(0.5f);
    const auto& p = ps->Particles()[0];
    EXPECT_NEAR(ps->CurrentSize(p), 1.f, 1e-5f);
    EXPECT_EQ(ps->CurrentColor(p), glm::vec4(0.f, 1.f, 0.f, 1.f));
    EXPECT_LT(p.Velocity.y, -4.f);
}

}  // namespace
}  // namespace lf

/*
 * Simulates a fixed-capacity particle pool whose first count entries are the living ones. Each
 * Update passes the frame time to Simulate, which ages and moves the living, then works out how
 * many particles the rate and bursts owe and hands them to EmitSpread. Emit and EmitSpread both
 * create particles through EmitOne and stop when the pool is full. Size and colour over life are
 * computed on request from a particle's age, not stored.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"

namespace lf {

ParticleSystem::ParticleSystem() {
    pool.resize(256);
}

void ParticleSystem::SetBursts(std::initializer_list<Burst> list) {
    burstCount = 0;
    for (const Burst& b : list) {
        if (burstCount == bursts.size()) break;
        bursts[burstCount++] = b;
    }
    // Simulate walks the bursts with a single forward cursor, so they must be in time order.
    // Entries beyond the array's capacity were dropped before sorting, in the order given.
    std::sort(bursts.begin(), bursts.begin() + static_cast<std::ptrdiff_t>(burstCount),
              [](const Burst& a, const Burst& b) { return a.Time < b.Time; });
}

void ParticleSystem::SetColorOverLifetime(std::initializer_list<ColorKey> keys) {
    colorKeyCount = 0;
    for (const ColorKey& k : keys) {
        if (colorKeyCount == colorKeys.size()) break;
        colorKeys[colorKeyCount++] = k;
    }
    std::sort(colorKeys.begin(), colorKeys.begin() + static_cast<std::ptrdiff_t>(colorKeyCount),
              [](const ColorKey& a, const ColorKey& b) { return a.Time < b.Time; });
}

glm::vec4 ParticleSystem::ColorOverLifetime(float t) const {
    if (colorKeyCount == 0) return glm::vec4(1.f);
    if (t <= colorKeys[0].Time) return colorKeys[0].Color;
    for (size_t i = 1; i < colorKeyCount; ++i)
        if (t <= colorKeys[i].Time) {
            // Blends between the two keys around t: with keys at 0.2 and 0.6, t = 0.3 gives a
            // weight of 0.25. Before the first key and after the last, the colour holds.
            const ColorKey &a = colorKeys[i - 1], &b = colorKeys[i];
            float span = b.Time - a.Time;
            return glm::mix(a.Color, b.Color, span > 1e-6f ? (t - a.Time) / span : 1.f);
        }
    return colorKeys[colorKeyCount - 1].Color;
}

void ParticleSystem::SetMaxParticles(int n) {
    pool.resize(static_cast<size_t>(std::max(n, 0)));
    // Shrinking the pool drops the living particles past the new end.
    count = std::min(count, static_cast<int>(pool.size()));
}

void ParticleSystem::Play() {
    startHandled = true;
    if (playing) return;
    playing = true;
    cycleTime = 0.f;
    emitAccumulator = 0.f;
    nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    startHandled = true;
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    count = 0;
}

float ParticleSystem::Random01() {
    // xorshift32: our own stream, so effects never shift the game's seeded random sequence.
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Emit(int n) {
    if (n <= 0) return;
    const Transform& t = GetTransform();
    const glm::mat4& toWorld = t.LocalToWorld();
    glm::quat rot = t.Rotation();
    for (int i = 0; i < n && count < static_cast<int>(pool.size()); ++i) EmitOne(toWorld, rot, 0.f);
}

// Particles due during a step are spread over it, as if born on time: no clumps at low frame
// rates or in a prewarm.
void ParticleSystem::EmitSpread(int n, float dt) {
    if (n <= 0) return;
    const Transform& t = GetTransform();
    const glm::mat4& toWorld = t.LocalToWorld();
    glm::quat rot = t.Rotation();
    // The first particle is the oldest: for n = 4 and dt = 0.1 the ages are 0.075, 0.05, 0.025 and
    // 0.
    for (int i = 0; i < n && count < static_cast<int>(pool.size()); ++i)
        EmitOne(toWorld, rot, dt * static_cast<float>(n - 1 - i) / static_cast<float>(n));
}

void ParticleSystem::EmitOne(const glm::mat4& toWorld, const glm::quat& rotation, float preAge) {
    glm::vec3 pos(0.f), dir(0.f, 0.f, 1.f);
    if (EmitShape == Shape::Cone) {
        // The square root spreads points evenly over the disc; a plain random radius would crowd
        // them at the centre.
        float r = ShapeRadius * std::sqrt(Random01());
        float a = 2.f * Mathf::Pi * Random01();
        pos = glm::vec3(std::cos(a) * r, std::sin(a) * r, 0.f);
        float theta = ShapeAngle * Mathf::Deg2Rad * std::sqrt(Random01());
        float phi = 2.f * Mathf::Pi * Random01();
        dir = glm::vec3(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    } else {
        // A uniform z with a uniform angle gives evenly distributed directions, and the cube root
        // below fills the sphere's volume evenly.
        float z = 2.f * Random01() - 1.f;
        float a = 2.f * Mathf::Pi * Random01();
        float s = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = glm::vec3(s * std::cos(a), s * std::sin(a), z);
        pos = dir * ShapeRadius * std::cbrt(Random01());
    }
    Particle& p = pool[static_cast<size_t>(count++)];
    float speed = RandomIn(StartSpeed);
    if (SimulationSpace == Space::World) {
        p.Position = glm::vec3(toWorld * glm::vec4(pos, 1.f));
        p.Velocity = rotation * dir * speed;
    } else {
        p.Position = pos;
        p.Velocity = dir * speed;
    }
    p.StartColor = StartColor;
    p.Size = RandomIn(StartSize);
    p.Lifetime = std::max(RandomIn(StartLifetime), 1e-4f);
    // The cap keeps a particle born late in a long step just short of its lifetime, so it starts
    // alive. The line below moves it to where it would be by that age, without gravity or drag.
    p.Age = std::min(preAge, p.Lifetime * 0.999f);
    p.Position += p.Velocity * p.Age;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    // Age and move the living.
    glm::vec3 gravity(0.f, -9.81f * GravityModifier, 0.f);
    // Local velocities turn with the object, so gravity is rotated into its frame to keep pulling
    // down in the world.
    if (SimulationSpace == Space::Local && GravityModifier != 0.f)
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    // Clamped at zero so that a large drag or step stops particles instead of reversing them.
    float keep = std::max(0.f, 1.f - Drag * dt);
    for (int i = 0; i < count;) {
        Particle& p = pool[static_cast<size_t>(i)];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last living particle fills the gap, and i stays put so that the moved one is
            // aged in this step too. Pool order is therefore not birth order.
            p = pool[static_cast<size_t>(--count)];
            continue;
        }
        p.Velocity = (p.Velocity + gravity * dt) * keep;
        p.Position += p.Velocity * dt;
        ++i;
    }
    if (!playing) return;

    // Emit for this step: rate, then the bursts whose time falls inside it.
    float remaining = dt;
    int toEmit = 0;
    // A step can cross cycle ends. With Duration 1, cycleTime 0.9 and dt 0.25, it runs 0.1 to the
    // end, restarts, and runs the remaining 0.15.
    while (remaining > 0.f && playing) {
        float step = std::max(std::min(remaining, Duration - cycleTime), 0.f);
        emitAccumulator += RateOverTime * step;
        // The fraction carries over: at 10 per second and steps of 0.016, 0.16 accrues each time
        // and the seventh step yields one particle.
        int whole = static_cast<int>(emitAccumulator);
        emitAccumulator -= static_cast<float>(whole);
        toEmit += whole;
        float end = cycleTime + step;
        while (nextBurst < burstCount && bursts[nextBurst].Time < end + 1e-6f)
            toEmit += bursts[nextBurst++].Count;
        cycleTime = end;
        remaining -= step;
        if (cycleTime >= Duration - 1e-6f) {
            // A looping cycle of nearly zero length ends playback here; with a Duration of 0,
            // remaining would never shrink and the loop would not finish.
            if (Looping && Duration > 1e-4f) {
                cycleTime = 0.f;
                nextBurst = 0;
            } else {
                playing = false;
            }
        }
    }
    // Emission comes after the ageing pass, so new particles get only their spread age and not the
    // whole step on top.
    EmitSpread(toEmit, dt);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (SimulationSpace == Space::World) return p.Position;
    return glm::vec3(GetTransform().LocalToWorld() * glm::vec4(p.Position, 1.f));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float t = p.Age / p.Lifetime;
    return p.Size * Mathf::LerpUnclamped(1.f, EndSizeScale, t);
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& p) const {
    return p.StartColor * ColorOverLifetime(p.Age / p.Lifetime);
}

void ParticleSystem::Start() {
    // An earlier Play or Stop wins over PlayOnAwake.
    if (PlayOnAwake && !startHandled) Play();
    startHandled = true;
}

void ParticleSystem::OnEnable() {
    world = &RenderWorld::Of(*GetScene());
    RenderWorld::Add(world->particles, this);
}

void ParticleSystem::OnDisable() {
    if (world) RenderWorld::SwapRemove(world->particles, this);
    world = nullptr;
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

}  // namespace lf

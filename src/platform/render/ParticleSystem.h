#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace lf {

class RenderWorld;

// Billboard particles: muzzle flashes, sparks, smoke, coin bursts. All particles live in one
// pool sized by MaxParticles (allocated when set, never per frame). Steps in scaled time in
// Update; Simulate(dt) steps by hand (tests, prewarm).
class ParticleSystem : public Component {
public:
    struct Range {
        float Min = 1.f;
        float Max = 1.f;
    };
    struct ColorKey {
        float Time = 0.f;  // 0..1 of the particle's life
        glm::vec4 Color{1.f};
    };
    struct Burst {
        float Time = 0.f;  // seconds into the cycle
        int Count = 10;
    };
    enum class Shape { Cone, Sphere };
    enum class Space { Local, World };
    enum class Blend { Alpha, Additive };

    struct Particle {
        glm::vec3 Position;  // in the simulation space
        glm::vec3 Velocity;
        glm::vec4 StartColor;
        float Size;
        float Age;
        float Lifetime;
    };

    ParticleSystem();

    // Main settings.
    float Duration = 1.f;  // one emission cycle, seconds
    bool Looping = true;
    bool PlayOnAwake = true;  // plays at Start unless Play or Stop was called first
    Range StartLifetime{1.f, 1.f};
    Range StartSpeed{5.f, 5.f};
    Range StartSize{0.5f, 0.5f};
    glm::vec4 StartColor{1.f};
    float GravityModifier = 0.f;  // times 9.81 down
    float Drag = 0.f;             // fraction of speed lost per second
    float EndSizeScale = 1.f;     // size at the end of life, as a factor of the start size
    Space SimulationSpace = Space::Local;
    Blend BlendMode = Blend::Alpha;

    // Emission.
    float RateOverTime = 10.f;  // particles per second while playing
    void SetBursts(std::initializer_list<Burst> list);
    size_t BurstCount() const { return burstCount; }

    // Shape: a cone opens around the local +z; a sphere emits outwards from its centre.
    Shape EmitShape = Shape::Cone;
    float ShapeAngle = 25.f;   // cone half-angle, degrees
    float ShapeRadius = 0.1f;  // cone base or sphere radius

    // Colour over life: up to three keys multiplied with the start colour; none = white.
    void SetColorOverLifetime(std::initializer_list<ColorKey> keys);
    glm::vec4 ColorOverLifetime(float t) const;

    void SetMaxParticles(int count);
    int MaxParticles() const { return static_cast<int>(pool.size()); }

    void Play();
    // Stops emitting; living particles finish their life unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return playing; }
    // True while playing or while particles are alive.
    bool IsAlive() const { return playing || count > 0; }
    // Emits at once, playing or not.
    void Emit(int n);
    void Simulate(float dt);
    void SetSeed(uint32_t s) { rng = s ? s : 1u; }

    int ParticleCount() const { return count; }
    const Particle* Particles() const { return pool.data(); }
    // Position of a particle in world space and its current size and colour.
    glm::vec3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    glm::vec4 CurrentColor(const Particle& p) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Random01();
    float RandomIn(Range r) { return r.Min + (r.Max - r.Min) * Random01(); }
    void EmitOne(const glm::mat4& toWorld, const glm::quat& rotation, float preAge);
    void EmitSpread(int n, float dt);

    std::vector<Particle> pool;
    std::array<Burst, 8> bursts{};
    std::array<ColorKey, 3> colorKeys{};
    size_t burstCount = 0;
    size_t colorKeyCount = 0;
    size_t nextBurst = 0;
    int count = 0;
    float cycleTime = 0.f;
    float emitAccumulator = 0.f;
    uint32_t rng = 0x9e3779b9u;
    bool playing = false;
    bool startHandled = false;  // Play or Stop came before Start: PlayOnAwake no longer applies
    RenderWorld* world = nullptr;
};

}  // namespace lf

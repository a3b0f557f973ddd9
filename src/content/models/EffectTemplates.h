#pragma once
#include <string>

#include <glm/glm.hpp>

namespace lf {

class GameObject;
class ParticleSystem;

// Particle set-ups of the game's feedback. Every builder adds a child named after the effect
// under parent and returns its system. One-shots (sparks, blood, flash, explosion, coins) do
// not play on their own: the owner pools them and calls Play(); loops (smoke, flame, glows)
// play once enabled. Bursts emit along the object's +z where a direction matters.

ParticleSystem* BuildHitSparks(GameObject* parent, const std::string& name = "FxHitSparks");
ParticleSystem* BuildBloodPuff(GameObject* parent, const std::string& name = "FxBlood");
ParticleSystem* BuildMuzzleFlash(GameObject* parent, const std::string& name = "FxMuzzleFlash");
// Grey smoke rising along +z of parent (car smoke points face up).
ParticleSystem* BuildDamageSmoke(GameObject* parent, const std::string& name = "FxDamageSmoke");
// Darker and thicker as health falls: grey (f, f, f) and more particles at low health.
void SetDamageSmoke(ParticleSystem& smoke, float healthFraction);
ParticleSystem* BuildCoinSparkle(GameObject* parent, const std::string& name = "FxCoinSparkle");
ParticleSystem* BuildFlameStream(GameObject* parent, const std::string& name = "FxFlame");

enum class GlowKind { Plasma, Lightning, Pulse, ZBeam };
ParticleSystem* BuildGlow(GameObject* parent, GlowKind kind, const std::string& name = "FxGlow");

struct ExplosionFx {
    GameObject* Root = nullptr;
    ParticleSystem* Fireball = nullptr;
    ParticleSystem* Smoke = nullptr;
    ParticleSystem* Debris = nullptr;
    ParticleSystem* Sparks = nullptr;
    void Play() const;
};
ExplosionFx BuildExplosion(GameObject* parent, const std::string& name = "FxExplosion", float scale = 1.f);

// A bullet's visible streak: a thin stretched box along +z, origin at its head.
GameObject* BuildTracer(GameObject* parent, glm::vec4 color = {1.f, 0.85f, 0.3f, 1.f}, float length = 1.2f,
                        const std::string& name = "Tracer");

}  // namespace lf

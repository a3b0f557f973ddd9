/*
 * Sets up the particle systems and the tracer mesh used for combat and pickup feedback. The
 * particle builders go through Make for a child object with a capped system, then either OneShot
 * for a burst that waits for Play or their own looping settings, and finally the look itself.
 * BuildExplosion combines four such systems under one upturned root, with BuildHitSparks supplying
 * one of them. SetDamageSmoke is the one function here that adjusts a system after it is built.
 */
#include "content/models/EffectTemplates.h"

#include <algorithm>
#include <cstdio>

#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace lf {

namespace {

using PS = ParticleSystem;

// The cap has to cover the burst of a one-shot, or for a loop the rate times the longest lifetime.
PS* Make(GameObject* parent, const std::string& name, int maxParticles) {
    GameObject* g = parent->CreateChild(name);
    PS* ps = g->AddComponent<PS>();
    ps->SetMaxParticles(maxParticles);
    return ps;
}

// One-shot burst: the owner plays it.
void OneShot(PS* ps, float duration, int burst) {
    // Builders call this before their own settings, since some of them override it: the muzzle
    // flash changes the space and the explosion's smoke the burst. Called afterwards, it would
    // undo those.
    ps->Looping = false;
    ps->PlayOnAwake = false;
    ps->Duration = duration;
    // With no steady rate, the burst is the sole source of particles.
    ps->RateOverTime = 0.f;
    ps->SetBursts({{0.f, burst}});
    // In world space, particles already in flight stay behind when the owner moves the emitter to
    // the next spot.
    ps->SimulationSpace = PS::Space::World;
}

}  // namespace

// BuildExplosion starts from this set-up and changes burst, speed and angle; other changes made
// here show in explosions too.
ParticleSystem* BuildHitSparks(GameObject* parent, const std::string& name) {
    PS* ps = Make(parent, name, 40);
    OneShot(ps, 0.4f, 14);
    ps->StartLifetime = {0.15f, 0.35f};
    ps->StartSpeed = {4.f, 9.f};
    ps->StartSize = {0.12f, 0.22f};
    ps->EndSizeScale = 0.3f;
    ps->GravityModifier = 1.2f;
    ps->Drag = 1.5f;
    ps->ShapeAngle = 55.f;
    ps->StartColor = ModelKit::Hex(0xffd060);
    // Green and blue drop faster than red, so sparks cool from yellow through orange to red. Alpha
    // holds at 1 until 60% of life, then fades.
    ps->SetColorOverLifetime(
        {{0.f, {1.f, 1.f, 1.f, 1.f}}, {0.6f, {1.f, 0.6f, 0.3f, 1.f}}, {1.f, {1.f, 0.3f, 0.1f, 0.f}}});
    ps->BlendMode = PS::Blend::Additive;
    return ps;
}

ParticleSystem* BuildBloodPuff(GameObject* parent, const std::string& name) {
    PS* ps = Make(parent, name, 30);
    OneShot(ps, 0.6f, 12);
    ps->StartLifetime = {0.3f, 0.55f};
    ps->StartSpeed = {1.5f, 3.5f};
    ps->StartSize = {0.18f, 0.32f};
    ps->EndSizeScale = 1.6f;
    ps->GravityModifier = 0.6f;
    ps->Drag = 2.f;
    // A sphere throws the puff outward all round, so the parent's facing matters little here.
    ps->EmitShape = PS::Shape::Sphere;
    ps->ShapeRadius = 0.08f;
    ps->StartColor = ModelKit::Hex(0xb01818);
    ps->SetColorOverLifetime({{0.f, {1.f, 1.f, 1.f, 1.f}}, {1.f, {0.6f, 0.6f, 0.6f, 0.f}}});
    return ps;
}

ParticleSystem* BuildMuzzleFlash(GameObject* parent, const std::string& name) {
    // Room for two bursts of 6, so a second shot still gets its flash while the first is fading.
    PS* ps = Make(parent, name, 12);
    OneShot(ps, 0.1f, 6);
    ps->SimulationSpace = PS::Space::Local;  // rides with the gun
    ps->StartLifetime = {0.05f, 0.09f};
    ps->StartSpeed = {1.f, 4.f};
    ps->StartSize = {0.35f, 0.6f};
    ps->EndSizeScale = 0.4f;
    ps->ShapeAngle = 12.f;
    ps->StartColor = ModelKit::Hex(0xffe7a0);
    ps->SetColorOverLifetime({{0.f, {1.f, 1.f, 1.f, 1.f}}, {1.f, {1.f, 0.5f, 0.2f, 0.f}}});
    ps->BlendMode = PS::Blend::Additive;
    return ps;
}

ParticleSystem* BuildDamageSmoke(GameObject* parent, const std::string& name) {
    // SetDamageSmoke can raise the rate to 40 a second; at up to 1.4 s of life that is about 56
    // particles alive, within the cap.
    PS* ps = Make(parent, name, 120);
    ps->Looping = true;
    ps->PlayOnAwake = true;
    ps->SimulationSpace = PS::Space::World;  // trails behind the moving car
    ps->RateOverTime = 14.f;
    ps->StartLifetime = {0.9f, 1.4f};
    ps->StartSpeed = {1.2f, 2.2f};
    ps->StartSize = {0.4f, 0.7f};
    ps->EndSizeScale = 2.4f;
    ps->Drag = 0.6f;
    ps->ShapeAngle = 15.f;
    ps->ShapeRadius = 0.25f;
    // This grey and the rate of 14 hold until the first SetDamageSmoke call replaces both.
    ps->StartColor = glm::vec4(0.9f, 0.9f, 0.9f, 1.f);
    // Only alpha changes over life; the grey is left to StartColor, which SetDamageSmoke rewrites.
    ps->SetColorOverLifetime(
        {{0.f, {1.f, 1.f, 1.f, 0.85f}}, {0.6f, {1.f, 1.f, 1.f, 0.5f}}, {1.f, {1.f, 1.f, 1.f, 0.f}}});
    return ps;
}

void SetDamageSmoke(ParticleSystem& smoke, float healthFraction) {
    // Without the clamp, a fraction of 1.5 would give a rate of 10 - 15 = -5.
    float f = std::clamp(healthFraction, 0.f, 1.f);
    smoke.StartColor = glm::vec4(f, f, f, 1.f);
    // Full health gives 10 a second in white, a quarter gives 32.5 in dark grey, and zero gives 40
    // in black.
    smoke.RateOverTime = 10.f + 30.f * (1.f - f);
}

ParticleSystem* BuildCoinSparkle(GameObject* parent, const std::string& name) {
    PS* ps = Make(parent, name, 30);
    OneShot(ps, 0.6f, 16);
    ps->StartLifetime = {0.3f, 0.6f};
    ps->StartSpeed = {1.f, 3.f};
    ps->StartSize = {0.15f, 0.3f};
    // Flecks shrink to a tenth of their size while the strong drag holds them near the coin.
    ps->EndSizeScale = 0.1f;
    ps->EmitShape = PS::Shape::Sphere;
    ps->ShapeRadius = 0.2f;
    ps->Drag = 2.5f;
    ps->StartColor = ModelKit::Hex(0xffe060);
    ps->SetColorOverLifetime({{0.f, {1.f, 1.f, 1.f, 1.f}}, {1.f, {1.f, 1.f, 0.8f, 0.f}}});
    ps->BlendMode = PS::Blend::Additive;
    return ps;
}

ParticleSystem* BuildFlameStream(GameObject* parent, const std::string& name) {
    PS* ps = Make(parent, name, 160);
    ps->Looping = true;
    ps->PlayOnAwake = true;
    ps->SimulationSpace = PS::Space::World;
    // 90 a second living up to 0.45 s keeps about 40 alive, far below the cap of 160.
    ps->RateOverTime = 90.f;
    ps->StartLifetime = {0.25f, 0.45f};
    // Speed and lifetime together set the flame's reach: at most 14 × 0.45 = 6.3 units before drag
    // shortens it.
    ps->StartSpeed = {10.f, 14.f};
    ps->StartSize = {0.25f, 0.4f};
    ps->EndSizeScale = 4.f;
    ps->Drag = 1.2f;
    ps->ShapeAngle = 7.f;
    ps->StartColor = ModelKit::Hex(0xffc040);
    ps->SetColorOverLifetime(
        {{0.f, {1.f, 1.f, 0.9f, 1.f}}, {0.5f, {1.f, 0.45f, 0.1f, 0.9f}}, {1.f, {0.4f, 0.1f, 0.05f, 0.f}}});
    ps->BlendMode = PS::Blend::Additive;
    return ps;
}

ParticleSystem* BuildGlow(GameObject* parent, GlowKind kind, const std::string& name) {
    PS* ps = Make(parent, name, 40);
    ps->Looping = true;
    ps->PlayOnAwake = true;
    // Local space keeps the glow attached to a moving parent instead of leaving a trail.
    ps->SimulationSpace = PS::Space::Local;
    ps->EmitShape = PS::Shape::Sphere;
    ps->BlendMode = PS::Blend::Additive;
    // A shared default that has to come before the switch, because Lightning replaces it with a
    // faster range.
    ps->StartSpeed = {0.1f, 0.4f};
    // Alpha rises from 0 to its peak at 30% of life, so new particles of the loop do not pop into
    // view.
    ps->SetColorOverLifetime(
        {{0.f, {1.f, 1.f, 1.f, 0.f}}, {0.3f, {1.f, 1.f, 1.f, 1.f}}, {1.f, {1.f, 1.f, 1.f, 0.f}}});
    // There is no default case: a new kind would keep the shared settings above, with colour,
    // rate, lifetime and size left as the particle system starts out.
    switch (kind) {
        case GlowKind::Plasma:
            ps->StartColor = ModelKit::Hex(0x5ef0ff);
            ps->RateOverTime = 20.f;
            ps->StartLifetime = {0.3f, 0.5f};
            ps->StartSize = {0.3f, 0.5f};
            ps->ShapeRadius = 0.1f;
            break;
        case GlowKind::Lightning:
            // Quick, jittery flecks.
            ps->StartColor = ModelKit::Hex(0xbfe4ff);
            ps->RateOverTime = 40.f;
            ps->StartLifetime = {0.05f, 0.15f};
            ps->StartSpeed = {1.5f, 4.f};
            ps->StartSize = {0.1f, 0.3f};
            ps->ShapeRadius = 0.15f;
            break;
        case GlowKind::Pulse:
            ps->StartColor = ModelKit::Hex(0x7fffe0);
            ps->RateOverTime = 12.f;
            ps->StartLifetime = {0.4f, 0.6f};
            ps->StartSize = {0.4f, 0.5f};
            ps->EndSizeScale = 2.f;
            ps->ShapeRadius = 0.05f;
            break;
        case GlowKind::ZBeam:
            ps->StartColor = ModelKit::Hex(0xff3af0);
            ps->RateOverTime = 25.f;
            ps->StartLifetime = {0.2f, 0.35f};
            ps->StartSize = {0.2f, 0.35f};
            ps->ShapeRadius = 0.06f;
            break;
    }
    return ps;
}

// Null members are skipped, so a default-constructed ExplosionFx plays nothing.
void ExplosionFx::Play() const {
    for (PS* ps : {Fireball, Smoke, Debris, Sparks})
        if (ps) ps->Play();
}

// Scale multiplies radii, speeds and most sizes, but not lifetimes, gravity or particle counts, so
// a bigger blast is no longer or denser. At scale 2 debris leaves at 12 to 22 instead of 6 to 11.
// The sparks keep their size and only fly faster.
ExplosionFx BuildExplosion(GameObject* parent, const std::string& name, float scale) {
    ExplosionFx fx;
    // -90 degrees about x turns the root's +z up, so the debris and spark cones open skyward.
    fx.Root = ModelKit::Anchor(parent, name, glm::vec3(0.f), glm::vec3(-90.f, 0.f, 0.f));
    fx.Fireball = Make(fx.Root, name + "_Fireball", 40);
    OneShot(fx.Fireball, 0.6f, 18);
    fx.Fireball->EmitShape = PS::Shape::Sphere;
    fx.Fireball->ShapeRadius = 0.4f * scale;
    fx.Fireball->StartLifetime = {0.25f, 0.5f};
    fx.Fireball->StartSpeed = {1.5f * scale, 4.f * scale};
    fx.Fireball->StartSize = {1.0f * scale, 1.8f * scale};
    fx.Fireball->EndSizeScale = 1.8f;
    fx.Fireball->Drag = 3.f;
    fx.Fireball->StartColor = ModelKit::Hex(0xffd070);
    fx.Fireball->SetColorOverLifetime(
        {{0.f, {1.f, 1.f, 1.f, 1.f}}, {0.4f, {1.f, 0.5f, 0.15f, 1.f}}, {1.f, {0.5f, 0.1f, 0.05f, 0.f}}});
    fx.Fireball->BlendMode = PS::Blend::Additive;

    fx.Smoke = Make(fx.Root, name + "_Smoke", 30);
    OneShot(fx.Smoke, 1.6f, 12);
    fx.Smoke->SetBursts({{0.18f, 12}});  // after the flash, so the fireball reads first
    fx.Smoke->EmitShape = PS::Shape::Sphere;
    fx.Smoke->ShapeRadius = 0.5f * scale;
    fx.Smoke->StartLifetime = {0.9f, 1.5f};
    fx.Smoke->StartSpeed = {1.f * scale, 2.5f * scale};
    fx.Smoke->StartSize = {1.2f * scale, 2.f * scale};
    fx.Smoke->EndSizeScale = 2.f;
    // Negative gravity lets the smoke drift upward.
    fx.Smoke->GravityModifier = -0.08f;
    fx.Smoke->Drag = 1.5f;
    fx.Smoke->StartColor = ModelKit::Hex(0x3a3634);
    fx.Smoke->SetColorOverLifetime(
        {{0.f, {1.f, 1.f, 1.f, 0.f}}, {0.2f, {1.f, 1.f, 1.f, 0.75f}}, {1.f, {1.6f, 1.6f, 1.6f, 0.f}}});

    fx.Debris = Make(fx.Root, name + "_Debris", 30);
    OneShot(fx.Debris, 1.2f, 14);
    fx.Debris->ShapeAngle = 60.f;
    fx.Debris->StartLifetime = {0.6f, 1.1f};
    fx.Debris->StartSpeed = {6.f * scale, 11.f * scale};
    fx.Debris->StartSize = {0.15f * scale, 0.3f * scale};
    fx.Debris->GravityModifier = 1.5f;
    fx.Debris->StartColor = ModelKit::Hex(0x2a2624);

    fx.Sparks = BuildHitSparks(fx.Root, name + "_Sparks");
    // Replaces the burst of 14 set by BuildHitSparks and still fits the cap of 40 given there.
    fx.Sparks->SetBursts({{0.f, 24}});
    fx.Sparks->StartSpeed = {6.f * scale, 13.f * scale};
    fx.Sparks->ShapeAngle = 75.f;
    return fx;
}

GameObject* BuildTracer(GameObject* parent, glm::vec4 color, float length, const std::string& name) {
    // One unit cube serves tracers of any length or thickness; the scale below shapes it.
    auto mesh = ModelKit::Cached("TracerStreak", [] { return Mesh::Box(glm::vec3(1.f)); });
    // The returned object stays unscaled and the stretch sits on its child, so anything else
    // attached to the tracer is not distorted.
    GameObject* g = ModelKit::Anchor(parent, name, glm::vec3(0.f));
    // Colour by tint of a flat material per colour so tracers of one gun batch together.
    char key[40];
    // Channels are cut to whole bytes: the default colour 1, 0.85, 0.3 becomes ff, d8, 4c and the
    // key "Tracerffd84c".
    std::snprintf(key, sizeof(key), "Tracer%02x%02x%02x", static_cast<int>(color.r * 255.f),
                  static_cast<int>(color.g * 255.f), static_cast<int>(color.b * 255.f));
    // The cube is centred on its own origin, so moving it back by half the length puts the head at
    // 0 and the tail at -length.
    GameObject* streak = ModelKit::MeshObject(g, name + "_Streak", mesh, ModelKit::SharedFlat(key, color),
                                              glm::vec3(0.f, 0.f, -length * 0.5f));
    streak->GetTransform().SetLocalScale(glm::vec3(0.09f, 0.09f, length));
    return g;
}

}  // namespace lf

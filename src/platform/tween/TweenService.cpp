/*
 * Keeps a pool of tween records and moves them along each time AfterUpdate runs. A create call
 * takes a slot and returns a handle; Step sends the live records through Advance, where Begin
 * reads the start value, Apply writes the current one and Finish writes the last one and completes
 * the tween. Killing only marks a record Dead, and Compact frees its slot at the start or end of a
 * step. Callbacks may create or kill tweens, so liveness is checked again after them, and records
 * must not move in memory while a reference is held.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace lf {
namespace {

// Frame steps are floats: 50 steps of 0.02f sum to just under 1, which must still end a 1 s tween.
constexpr double EndSlack = 1e-5;
// A huge step over a tiny looping tween must not spin here for long.
constexpr int MaxWrapsPerStep = 1000;
// Key room every record starts with, so a curve ease set on a recycled record copies in place.
constexpr size_t CurveKeysPerRecord = 8;

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float e) {
    // This form is exact at e = 0 and e = 1.
    return a * (1.f - e) + b * e;
}

glm::vec4 FromQuat(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
// The glm constructor takes w first although the vec4 stores it last; keep this order in step with
// FromQuat.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

bool IsRotation(TweenKind k) {
    return k == TweenKind::Rotation || k == TweenKind::LocalRotation;
}
bool IsEuler(TweenKind k) {
    return k == TweenKind::Euler || k == TweenKind::LocalEuler;
}
bool IsShake(TweenKind k) {
    return k == TweenKind::ShakePosition || k == TweenKind::ShakeEuler;
}
bool IsPunch(TweenKind k) {
    return k == TweenKind::PunchPosition || k == TweenKind::PunchScale || k == TweenKind::PunchEuler;
}

}  // namespace

TweenService::TweenService() = default;
TweenService::~TweenService() = default;

TweenService& TweenService::Install(Scene& scene) {
    if (TweenService* existing = Of(scene)) return *existing;
    return *scene.AddSystem<TweenService>();
}

TweenService* TweenService::Of(const Scene& scene) {
    return scene.GetSystem<TweenService>();
}

TweenService& TweenService::Get() {
    if (Scene* scene = Scene::Active())
        if (TweenService* s = Of(*scene)) return *s;
    Log::Error("TweenService::Get: the active scene has no tween service (TweenService::Install)");
    // The fallback gives callers a valid reference: Create returns an inactive handle on a
    // detached service, so tweens asked for there never run.
    static TweenService detachedService;
    detachedService.detached = true;
    return detachedService;
}

// `count` is the total number of slots, not extra ones: with 20 records, Reserve(32) adds 12. live
// and freeSlots get the same room, so later pushes need no allocation up to that total.
void TweenService::Reserve(size_t count) {
    while (records.size() < count) {
        freeSlots.push_back(static_cast<uint32_t>(records.size()));
        records.emplace_back().curve.Reserve(CurveKeysPerRecord);
    }
    live.reserve(count);
    freeSlots.reserve(count);
}

size_t TweenService::ActiveCount() const {
    // Tweens whose target just died are still in the pool until the next step: not active.
    size_t n = 0;
    for (uint32_t index : live) {
        const TweenRecord& r = records[index];
        if (r.state == TweenState::Alive && !TargetGone(r)) ++n;
    }
    return n;
}

// Leads from a handle to its record. Slots are reused, so the generation must match as well as the
// index; a default handle has generation 0, which no record ever carries.
TweenRecord* TweenService::Resolve(uint32_t index, uint32_t generation) {
    if (index >= records.size()) return nullptr;
    TweenRecord& r = records[index];
    if (!StillAlive(r, generation)) return nullptr;
    if (TargetGone(r)) {
        // A destroyed target ends the tween as soon as it is noticed, without OnComplete.
        Discard(r);
        return nullptr;
    }
    return &r;
}

const TweenRecord* TweenService::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= records.size()) return nullptr;
    const TweenRecord& r = records[index];
    return StillAlive(r, generation) && !TargetGone(r) ? &r : nullptr;
}

// Takes the most recently freed slot, or adds one. Compact resets a record before freeing it, so
// the settings not written here are already at their defaults.
Tween TweenService::Create(TweenKind kind, float duration, GameObject* target) {
    if (detached) return {};
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(records.size());
        records.emplace_back().curve.Reserve(CurveKeysPerRecord);
    }
    TweenRecord& r = records[index];
    r.state = TweenState::Alive;
    r.kind = kind;
    // A duration of 0 or less becomes 0, and a single-loop tween like that ends on its first step
    // after any delay.
    r.duration = duration > 0.f ? duration : 0.f;
    r.ease = DefaultEase;
    if (target) {
        r.target = target;
        r.hasTarget = true;
    }
    live.push_back(index);
    return Tween(this, index, r.generation);
}

// ---- value tweens ----

Tween TweenService::To(TweenGetter<float> getter, TweenSetter<float> setter, float to,
                       float duration) {
    // The number travels in x of a vec4, so that float, vec2, vec3 and vec4 tweens share one
    // record layout and one Mix; the wrappers convert on the way in and out. The getter is not
    // called until the tween starts.
    Tween t = Create(TweenKind::Value, duration, nullptr);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->to = glm::vec4(to, 0.f, 0.f, 0.f);
        if (getter) r->getter = [g = std::move(getter)] { return glm::vec4(g(), 0.f, 0.f, 0.f); };
        if (setter) r->setter = [s = std::move(setter)](const glm::vec4& v) { s(v.x); };
    }
    return t;
}

Tween TweenService::To(TweenGetter<glm::vec2> getter, TweenSetter<glm::vec2> setter, glm::vec2 to,
                       float duration) {
    Tween t = Create(TweenKind::Value, duration, nullptr);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->to = glm::vec4(to, 0.f, 0.f);
        if (getter) r->getter = [g = std::move(getter)] { return glm::vec4(g(), 0.f, 0.f); };
        if (setter) r->setter = [s = std::move(setter)](const glm::vec4& v) { s(glm::vec2(v)); };
    }
    return t;
}

Tween TweenService::To(TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter, glm::vec3 to,
                       float duration) {
    Tween t = Create(TweenKind::Value, duration, nullptr);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->to = glm::vec4(to, 0.f);
        if (getter) r->getter = [g = std::move(getter)] { return glm::vec4(g(), 0.f); };
        if (setter) r->setter = [s = std::move(setter)](const glm::vec4& v) { s(glm::vec3(v)); };
    }
    return t;
}

Tween TweenService::To(TweenGetter<glm::vec4> getter, TweenSetter<glm::vec4> setter, glm::vec4 to,
                       float duration) {
    Tween t = Create(TweenKind::Value, duration, nullptr);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->to = to;
        if (getter) r->getter = std::move(getter);
        if (setter) r->setter = [s = std::move(setter)](const glm::vec4& v) { s(v); };
    }
    return t;
}

Tween TweenService::Value(float from, float to, float duration, TweenSetter<float> setter) {
    Tween t = To(nullptr, std::move(setter), to, duration);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->from = glm::vec4(from, 0.f, 0.f, 0.f);
        // Makes ReadStart keep the given start value; without it the missing getter would make the
        // tween start from 0.
        r->hasFrom = true;
    }
    return t;
}

Tween TweenService::Value(glm::vec2 from, glm::vec2 to, float duration,
                          TweenSetter<glm::vec2> setter) {
    Tween t = To(nullptr, std::move(setter), to, duration);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->from = glm::vec4(from, 0.f, 0.f);
        r->hasFrom = true;
    }
    return t;
}

Tween TweenService::Value(glm::vec3 from, glm::vec3 to, float duration,
                          TweenSetter<glm::vec3> setter) {
    Tween t = To(nullptr, std::move(setter), to, duration);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->from = glm::vec4(from, 0.f);
        r->hasFrom = true;
    }
    return t;
}

Tween TweenService::Value(glm::vec4 from, glm::vec4 to, float duration,
                          TweenSetter<glm::vec4> setter) {
    Tween t = To(nullptr, std::move(setter), to, duration);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->from = from;
        r->hasFrom = true;
    }
    return t;
}

// ---- transform tweens ----

Tween TweenService::CreateTransform(TweenKind kind, GameObject* object, glm::vec4 to, float duration,
                                    const char* what) {
    if (!object) {
        Log::Warning(std::string("TweenService::") + what + ": no object to tween");
        return {};
    }
    Tween t = Create(kind, duration, object);
    if (TweenRecord* r = Resolve(t.index, t.generation)) r->to = to;
    return t;
}

Tween TweenService::Move(GameObject* object, glm::vec3 to, float duration) {
    return CreateTransform(TweenKind::Position, object, glm::vec4(to, 0.f), duration, "Move");
}

Tween TweenService::LocalMove(GameObject* object, glm::vec3 to, float duration) {
    return CreateTransform(TweenKind::LocalPosition, object, glm::vec4(to, 0.f), duration, "LocalMove");
}

Tween TweenService::LocalMoveAxis(GameObject* object, int axis, float to, float duration) {
    if (axis < 0 || axis > 2) {
        Log::Warning("TweenService::LocalMoveAxis: axis " + std::to_string(axis) + " is not 0, 1 or 2");
        return {};
    }
    glm::vec4 target(0.f);
    target[axis] = to;
    Tween t = CreateTransform(TweenKind::LocalPosition, object, target, duration, "LocalMoveAxis");
    // Apply then writes only this axis and keeps the object's current values on the others, so
    // tweens on different axes can run together. Axis 1 gives mask 2.
    if (TweenRecord* r = Resolve(t.index, t.generation)) r->axisMask = static_cast<uint8_t>(1u << axis);
    return t;
}

Tween TweenService::Rotate(GameObject* object, glm::vec3 to, float duration, RotateMode mode) {
    Tween t = CreateTransform(TweenKind::Euler, object, glm::vec4(to, 0.f), duration, "Rotate");
    if (TweenRecord* r = Resolve(t.index, t.generation)) r->rotateMode = mode;
    return t;
}

Tween TweenService::LocalRotate(GameObject* object, glm::vec3 to, float duration, RotateMode mode) {
    Tween t = CreateTransform(TweenKind::LocalEuler, object, glm::vec4(to, 0.f), duration, "LocalRotate");
    if (TweenRecord* r = Resolve(t.index, t.generation)) r->rotateMode = mode;
    return t;
}

Tween TweenService::RotateQuaternion(GameObject* object, glm::quat to, float duration) {
    // Slerp expects unit quaternions, so the goal is normalised before it is stored.
    return CreateTransform(TweenKind::Rotation, object, FromQuat(glm::normalize(to)), duration,
                           "RotateQuaternion");
}

Tween TweenService::LocalRotateQuaternion(GameObject* object, glm::quat to, float duration) {
    return CreateTransform(TweenKind::LocalRotation, object, FromQuat(glm::normalize(to)), duration,
                           "LocalRotateQuaternion");
}

Tween TweenService::Scale(GameObject* object, glm::vec3 to, float duration) {
    return CreateTransform(TweenKind::LocalScale, object, glm::vec4(to, 0.f), duration, "Scale");
}

Tween TweenService::CreatePunch(TweenKind kind, GameObject* object, glm::vec3 punch, float duration, int vibrato,
                                float elasticity, const char* name) {
    Tween t = CreateTransform(kind, object, glm::vec4(punch, 0.f), duration, name);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        // The wave already shapes the motion; the default ease on top of it would warp its timing.
        r->ease = Ease::Linear;
        r->vibrato = vibrato;
        r->elasticity = Mathf::Clamp01(elasticity);
    }
    return t;
}

Tween TweenService::PunchPosition(GameObject* object, glm::vec3 punch, float duration, int vibrato,
                                  float elasticity) {
    return CreatePunch(TweenKind::PunchPosition, object, punch, duration, vibrato, elasticity, "PunchPosition");
}

Tween TweenService::PunchScale(GameObject* object, glm::vec3 punch, float duration, int vibrato,
                               float elasticity) {
    return CreatePunch(TweenKind::PunchScale, object, punch, duration, vibrato, elasticity, "PunchScale");
}

Tween TweenService::PunchRotation(GameObject* object, glm::vec3 punch, float duration, int vibrato,
                                  float elasticity) {
    return CreatePunch(TweenKind::PunchEuler, object, punch, duration, vibrato, elasticity, "PunchRotation");
}

Tween TweenService::CreateShake(TweenKind kind, GameObject* object, float duration, glm::vec3 strength,
                                int vibrato, float randomness, bool fadeOut) {
    Tween t = CreateTransform(kind, object, glm::vec4(strength, 0.f), duration,
                              kind == TweenKind::ShakePosition ? "ShakePosition" : "ShakeRotation");
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->ease = Ease::Linear;
        r->vibrato = vibrato;
        // At 0 each new jolt points straight back along the last one; at 180 it may point any way.
        r->randomness = Mathf::Clamp(randomness, 0.f, 180.f);
        r->fadeOut = fadeOut;
    }
    return t;
}

Tween TweenService::ShakePosition(GameObject* object, float duration, glm::vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return CreateShake(TweenKind::ShakePosition, object, duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenService::ShakeRotation(GameObject* object, float duration, glm::vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return CreateShake(TweenKind::ShakeEuler, object, duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenService::DelayedCall(float seconds, TweenCallback fn, bool unscaled) {
    // The wait is simply the duration of a tween that writes nothing, and its end fires `fn` as
    // OnComplete. It has no target, so it is tied to no object unless SetTarget is called on the
    // handle.
    Tween t = Create(TweenKind::Call, seconds, nullptr);
    if (TweenRecord* r = Resolve(t.index, t.generation)) {
        r->ease = Ease::Linear;
        r->unscaled = unscaled;
        r->onComplete = std::move(fn);
    }
    return t;
}

// ---- killing ----

int TweenService::KillTweensOf(const GameObject* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Tweens made by completion callbacks below are past `count` and survive.
    const size_t count = live.size();
    // The loop goes by index because a completion callback may append to live, which could
    // invalidate an iterator.
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records[live[i]];
        // A tween inside its own completion is passed over, so it is neither counted nor finished
        // a second time.
        if (r.state != TweenState::Alive || !r.hasTarget || r.finishing) continue;
        GameObject* t = r.target.Get();
        if (!t) {
            Discard(r);
            continue;
        }
        if (t != target) continue;
        ++killed;
        if (complete)
            Finish(r);
        else
            Discard(r);
    }
    return killed;
}

int TweenService::KillAll(bool complete) {
    int killed = 0;
    const size_t count = live.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records[live[i]];
        if (r.state != TweenState::Alive || r.finishing) continue;
        if (TargetGone(r)) {
            Discard(r);
            continue;
        }
        ++killed;
        if (complete)
            Finish(r);
        else
            Discard(r);
    }
    return killed;
}

int TweenService::CountTweensOf(const GameObject* target) const {
    if (!target) return 0;
    int n = 0;
    for (uint32_t index : live) {
        const TweenRecord& r = records[index];
        if (r.state == TweenState::Alive && r.hasTarget && r.target.Get() == target) ++n;
    }
    return n;
}

// Marks the record only. Its callbacks and target stay in place until Compact, because the code
// asking for the kill may be running inside one of those callbacks.
void TweenService::Discard(TweenRecord& r) {
    if (r.state != TweenState::Alive) return;
    r.state = TweenState::Dead;
    // Wrapping round skips 0, which belongs to default handles.
    if (++r.generation == 0) r.generation = 1;  // handles go stale at once
    needsCompact = true;
}

void TweenService::Compact() {
    // Only between steps: a dead record's callbacks may be the code that killed it.
    size_t w = 0;
    // Survivors slide down in order: live slots 4, 7, 9 with 7 dead become 4, 9, and 7 goes to the
    // free list. Keeping the order means tweens step oldest first, so of two that write the same
    // property the newer one wins.
    for (size_t i = 0; i < live.size(); ++i) {
        const uint32_t index = live[i];
        TweenRecord& r = records[index];
        if (r.state == TweenState::Alive) {
            live[w++] = index;
            continue;
        }
        // The generation has to survive the reset; back at 1, an old handle with that number could
        // match the slot's next tween.
        const uint32_t generation = r.generation;
        AnimationCurve keep = std::move(r.curve);  // keeps its key storage for the next user
        r = TweenRecord{};
        r.generation = generation;
        r.curve = std::move(keep);
        r.curve.Clear();
        freeSlots.push_back(index);
    }
    live.resize(w);
    needsCompact = false;
}

// ---- stepping ----

void TweenService::AfterUpdate() {
    Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenService::Step(float deltaTime, float unscaledDeltaTime) {
    if (needsCompact) Compact();
    const size_t count = live.size();  // tweens made during the step wait for the next one
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records[live[i]];
        if (r.state != TweenState::Alive || r.paused) continue;
        if (TargetGone(r)) {
            Discard(r);
            continue;
        }
        Advance(r, r.unscaled ? unscaledDeltaTime : deltaTime);
    }
    if (needsCompact) Compact();
}

// Runs once per tween, after its delay. `started` is set first, so completing the tween from
// inside OnStart does not begin it again. On false the tween was killed or lost its target, and
// the caller must leave the record alone.
bool TweenService::Begin(TweenRecord& r) {
    const uint32_t generation = r.generation;
    r.started = true;
    ReadStart(r);
    if (r.onStart) {
        r.onStart();
        if (!StillAlive(r, generation)) return false;
        if (TargetGone(r)) {
            Discard(r);
            return false;
        }
    }
    return true;
}

// Settles `from` and `to` for the first loop. This happens at the start and not at creation, so a
// delayed tween sets off from where the object is when the delay ends.
void TweenService::ReadStart(TweenRecord& r) {
    GameObject* go = r.target.Get();
    if (!r.hasFrom) {
        glm::vec4 v(0.f);
        if (r.kind == TweenKind::Value) {
            if (r.getter) v = r.getter();
        } else if (go) {
            const Transform& tf = go->GetTransform();
            switch (r.kind) {
                case TweenKind::Position:
                    v = glm::vec4(tf.Position(), 0.f);
                    break;
                case TweenKind::LocalPosition:
                case TweenKind::PunchPosition:
                case TweenKind::ShakePosition:
                    v = glm::vec4(tf.LocalPosition(), 0.f);
                    break;
                case TweenKind::Euler:
                    v = glm::vec4(tf.EulerAngles(), 0.f);
                    break;
                case TweenKind::LocalEuler:
                case TweenKind::PunchEuler:
                case TweenKind::ShakeEuler:
                    v = glm::vec4(tf.LocalEulerAngles(), 0.f);
                    break;
                case TweenKind::Rotation:
                    v = FromQuat(tf.Rotation());
                    break;
                case TweenKind::LocalRotation:
                    v = FromQuat(tf.LocalRotation());
                    break;
                case TweenKind::LocalScale:
                case TweenKind::PunchScale:
                    v = glm::vec4(tf.LocalScale(), 0.f);
                    break;
                default:
                    break;
            }
        }
        r.from = v;
        r.hasFrom = true;
    }
    // For punches and shakes `to` is a strength and not a goal, so neither the relative nor the
    // shortest-way handling applies.
    if (IsPunch(r.kind) || IsShake(r.kind) || r.kind == TweenKind::Call) return;
    if (IsRotation(r.kind)) {
        const glm::quat from = ToQuat(r.from);
        glm::quat to = ToQuat(r.to);
        // Multiplying on the right turns by `to` about the start rotation's own axes.
        if (r.relative) to = from * to;
        // Same rotation, shorter arc.
        if (glm::dot(from, to) < 0.f) to = -to;
        r.to = FromQuat(to);
        return;
    }
    if (r.relative) {
        r.to += r.from;
    } else if (IsEuler(r.kind) && r.rotateMode == RotateMode::Fast) {
        // From 350 to a goal of 10 the difference is +20, so the goal becomes 370 and the tween
        // turns on by 20 instead of back by 340.
        for (int a = 0; a < 3; ++a) r.to[a] = r.from[a] + Mathf::DeltaAngle(r.from[a], r.to[a]);
    }
}

// Moves an Incremental tween on by one loop: 0 to 10 becomes 10 to 20. For rotations the turn that
// leads from `from` to `to` is applied once more on the left, and normalising keeps rounding
// errors from growing over many loops.
void TweenService::Shift(TweenRecord& r) {
    if (IsPunch(r.kind) || IsShake(r.kind) || r.kind == TweenKind::Call) return;
    if (IsRotation(r.kind)) {
        const glm::quat from = ToQuat(r.from);
        const glm::quat to = ToQuat(r.to);
        r.from = r.to;
        r.to = FromQuat(glm::normalize((to * glm::inverse(from)) * to));
        return;
    }
    const glm::vec4 step = r.to - r.from;
    r.from = r.to;
    r.to += step;
}

void TweenService::Advance(TweenRecord& r, float dt) {
    const uint32_t generation = r.generation;
    if (r.delay > 0.f) {
        // With 0.01 s of delay left and a step of 0.03 s, the delay ends at -0.02 and 0.02 s goes
        // into the first loop.
        r.delay -= dt;
        if (r.delay > 0.f) return;
        dt = -r.delay;  // the rest of this frame plays
        r.delay = 0.f;
    }
    if (!r.started && !Begin(r)) return;

    r.elapsed += dt;
    int wraps = 0;
    while (r.elapsed + EndSlack >= r.duration) {
        // With two loops, completedLoops + 1 reaches 2 during the second, which ends the tween; a
        // count of -1 fails the first test, so the tween goes on.
        if (r.loops >= 0 && r.completedLoops + 1 >= r.loops) {
            Finish(r);
            return;
        }
        ++r.completedLoops;
        // Makes the next loop draw new jolts from rest instead of staying on the last leg.
        r.shakeSegment = -1;
        // The remainder carries over so that loops keep their rhythm: duration 0.3 and elapsed
        // 0.35 leave 0.05. EndSlack can end a loop slightly early, and max turns that tiny
        // negative remainder into 0.
        r.elapsed = r.duration > 0.f ? std::max(0.0, r.elapsed - r.duration) : 0.0;
        if (r.loopType == LoopType::Incremental) Shift(r);
        // When the wrap limit stops the loop, the time still left stays in elapsed and is worked
        // off in later steps.
        if (r.duration <= 0.f || ++wraps >= MaxWrapsPerStep) break;  // zero-length loops: one a frame
    }
    const float t = r.duration > 0.f ? static_cast<float>(r.elapsed / r.duration) : 1.f;
    Apply(r, t, r.completedLoops);
    // The setter called by Apply may have killed this tween, in which case OnUpdate must not fire.
    if (r.onUpdate && StillAlive(r, generation)) r.onUpdate();
}

void TweenService::Finish(TweenRecord& r) {
    if (r.state != TweenState::Alive || r.finishing) return;
    if (TargetGone(r)) {
        Discard(r);
        return;
    }
    const uint32_t generation = r.generation;
    // Set before the callbacks run, so that a kill from inside one of them is ignored and
    // completion is not entered twice.
    r.finishing = true;
    r.delay = 0.f;
    // A tween completed while waiting out its delay has no start value yet; Begin reads it and
    // fires OnStart.
    if (!r.started && !Begin(r)) return;
    // The end value of the last loop; an endless tween ends the loop it is in.
    int last = r.completedLoops;
    if (r.loops > 0) {
        last = r.loops - 1;
        // Completing early has to make up for loops not played: three loops of 0 to 10, finished
        // during the first, shift twice to 20 to 30 and end on 30.
        if (r.loopType == LoopType::Incremental)
            for (int i = r.completedLoops; i < last; ++i) Shift(r);
    }
    r.completedLoops = last;
    r.elapsed = r.duration;
    // For a Yoyo with an even number of loops `last` is odd, so t = 1 is played backwards and
    // lands on the start value.
    Apply(r, 1.f, last);
    r.completedLoops = last + 1;
    if (r.onUpdate) {
        r.onUpdate();
        // Even with `finishing` set, a handle lookup inside the callback discards the record if
        // the target has been destroyed.
        if (!StillAlive(r, generation)) return;
    }
    if (TargetGone(r)) {
        Discard(r);
        return;
    }
    if (r.onComplete) {
        r.onComplete();
        if (!StillAlive(r, generation)) return;
    }
    Discard(r);
}

// Sets up one leg of a shake. Legs must be made in order, since each starts where the last one
// ended and takes its direction from it. The first starts at zero and the last returns there, so
// the object comes to rest on its start value.
void TweenService::NextJolt(TweenRecord& r, int segment, int segments) {
    r.shakeFrom = segment == 0 ? glm::vec3(0.f) : r.shakeTo;
    if (segment >= segments - 1) {
        r.shakeTo = glm::vec3(0.f);  // the last leg comes home
        return;
    }
    glm::vec3 dir;
    if (segment == 0 || glm::dot(r.shakeDir, r.shakeDir) < 1e-12f) {
        dir = Random::OnUnitSphere();
    } else {
        // Roughly back the way it came, turned by up to `randomness` degrees.
        const glm::vec3 back = -r.shakeDir;
        glm::vec3 axis = glm::cross(back, Random::OnUnitSphere());
        // The cross product vanishes when the random vector lies along `back`. The up axis is
        // tried next, and if `back` is vertical too, the x axis is at right angles to it.
        if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(back, glm::vec3(0.f, 1.f, 0.f));
        if (glm::dot(axis, axis) < 1e-8f) axis = glm::vec3(1.f, 0.f, 0.f);
        const float angle = Random::Range(-r.randomness, r.randomness) * Mathf::Deg2Rad;
        dir = glm::angleAxis(angle, glm::normalize(axis)) * back;
    }
    r.shakeDir = dir;
    // With 5 segments and fading, the legs reach 1, 0.8, 0.6 and 0.4 of the strength before the
    // last one goes home.
    const float fade = r.fadeOut ? 1.f - static_cast<float>(segment) / static_cast<float>(segments) : 1.f;
    r.shakeTo = dir * glm::vec3(r.to) * fade;
}

void TweenService::Apply(TweenRecord& r, float t, int loopIndex) {
    if (r.kind == TweenKind::Call) return;
    // Loops count from 0 and the odd ones run backwards. Time is mirrored before easing, so the
    // way back retraces the same values.
    const bool backwards = r.loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    const float u = backwards ? 1.f - t : t;
    const float e = r.useCurve ? r.curve.Evaluate(u) : EvaluateEase(r.ease, u);

    if (r.kind == TweenKind::Value) {
        if (r.setter) r.setter(Mix(r.from, r.to, e));
        return;
    }
    GameObject* go = r.target.Get();
    if (!go) return;
    Transform& tf = go->GetTransform();
    const glm::vec3 from(r.from);
    switch (r.kind) {
        case TweenKind::Position:
            tf.SetPosition(glm::vec3(Mix(r.from, r.to, e)));
            break;
        case TweenKind::LocalPosition: {
            const glm::vec3 p(Mix(r.from, r.to, e));
            if (r.axisMask == 0x7) {
                tf.SetLocalPosition(p);
            } else {
                glm::vec3 cur = tf.LocalPosition();
                for (int a = 0; a < 3; ++a)
                    if (r.axisMask & (1u << a)) cur[a] = p[a];
                tf.SetLocalPosition(cur);
            }
            break;
        }
        case TweenKind::Euler:
            tf.SetEulerAngles(glm::vec3(Mix(r.from, r.to, e)));
            break;
        case TweenKind::LocalEuler:
            tf.SetLocalEulerAngles(glm::vec3(Mix(r.from, r.to, e)));
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            // At exactly 0 and 1 the stored quaternion is used as it is, which keeps slerp's
            // rounding out of the end values.
            const glm::quat q = e == 0.f   ? ToQuat(r.from)
                                : e == 1.f ? ToQuat(r.to)
                                           : glm::slerp(ToQuat(r.from), ToQuat(r.to), e);
            if (r.kind == TweenKind::Rotation)
                tf.SetRotation(q);
            else
                tf.SetLocalRotation(q);
            break;
        }
        case TweenKind::LocalScale:
            tf.SetLocalScale(glm::vec3(Mix(r.from, r.to, e)));
            break;
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchEuler: {
            // The offset is added to the stored start and not to the current value, so nothing
            // piles up over frames, and the wave's 0 at both ends restores the start.
            const glm::vec3 v = from + glm::vec3(r.to) * PunchWave(e, r.vibrato, r.elasticity);
            if (r.kind == TweenKind::PunchPosition)
                tf.SetLocalPosition(v);
            else if (r.kind == TweenKind::PunchScale)
                tf.SetLocalScale(v);
            else
                tf.SetLocalEulerAngles(v);
            break;
        }
        case TweenKind::ShakePosition:
        case TweenKind::ShakeEuler: {
            const float perSecond = static_cast<float>(r.vibrato < 1 ? 1 : r.vibrato);
            // Vibrato counts jolts per second here: 10 over 0.5 s gives 5 segments, and e = 0.5
            // makes x 2.5, halfway through segment 2.
            const int segments = std::max(1, static_cast<int>(std::lround(perSecond * r.duration)));
            const float x = Mathf::Clamp01(e) * static_cast<float>(segments);
            // At e = 1, x equals `segments`; the min keeps it on the last leg with local = 1,
            // where the offset is zero. A long frame can jump over segments, and the loop below
            // still makes each of them so that the chain of legs stays unbroken.
            const int segment = std::min(static_cast<int>(x), segments - 1);
            while (r.shakeSegment < segment) NextJolt(r, ++r.shakeSegment, segments);
            const float local = x - static_cast<float>(segment);
            const glm::vec3 offset = r.shakeFrom * (1.f - local) + r.shakeTo * local;
            if (r.kind == TweenKind::ShakePosition)
                tf.SetLocalPosition(from + offset);
            else
                tf.SetLocalEulerAngles(from + offset);
            break;
        }
        default:
            break;
    }
}

}  // namespace lf

#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace lf {

class GameObject;

// The scene's tween service, stepped in AfterUpdate (after Update and routines, before LateUpdate).
//
// Set-up: a scene builder calls TweenService::Install(scene) once; game code then reaches it with
// TweenService::Get() (the active scene's) or TweenService::Of(scene). Nothing creates it lazily:
// without one, Get() logs an error and hands out a detached service whose tweens never run.
//
// Timing: a tween made before the step counts that frame's time; one made during the step (in a
// callback) starts stepping next frame. Scaled tweens use Time::DeltaTime(), unscaled ones
// Time::UnscaledDeltaTime(). A tween ends on the frame its time reaches the duration: the end value
// is set exactly, OnUpdate and then OnComplete fire once. Start values ("to" tweens) are read when
// the tween starts, after its delay.
//
// Targets: every transform tween, and any tween given SetTarget, holds a checked Ref to its object;
// when that object is destroyed the tween is dropped without any callback. Deactivating the object
// does not stop its tweens.
//
// Killing from any callback is safe: a dead record is only recycled between steps.
// Records live in a pool and are reused, so steady play allocates nothing; only setting callbacks
// or a curve ease (when a tween is made) and growing the pool do.
class TweenService final : public SceneSystem, public Object {
public:
    TweenService();
    ~TweenService() override;

    static TweenService& Install(Scene& scene);
    static TweenService* Of(const Scene& scene);
    static TweenService& Get();

    void AfterUpdate() override;
    // One step with explicit frame times; AfterUpdate passes the Time ones.
    void Step(float deltaTime, float unscaledDeltaTime);

    // Values through a getter (read at start) and a setter (called every step).
    Tween To(TweenGetter<float> getter, TweenSetter<float> setter, float to, float duration);
    Tween To(TweenGetter<glm::vec2> getter, TweenSetter<glm::vec2> setter, glm::vec2 to,
             float duration);
    Tween To(TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter, glm::vec3 to,
             float duration);
    Tween To(TweenGetter<glm::vec4> getter, TweenSetter<glm::vec4> setter, glm::vec4 to,
             float duration);
    // Colours are vec4 RGBA; a getter/setter pair over a material property or an image colour.
    Tween Color(TweenGetter<glm::vec4> getter, TweenSetter<glm::vec4> setter, glm::vec4 to,
                float duration) {
        return To(std::move(getter), std::move(setter), to, duration);
    }
    // Fixed start and end, no getter.
    Tween Value(float from, float to, float duration, TweenSetter<float> setter);
    Tween Value(glm::vec2 from, glm::vec2 to, float duration, TweenSetter<glm::vec2> setter);
    Tween Value(glm::vec3 from, glm::vec3 to, float duration, TweenSetter<glm::vec3> setter);
    Tween Value(glm::vec4 from, glm::vec4 to, float duration, TweenSetter<glm::vec4> setter);

    // Transforms; the object becomes the target. A null object logs a warning and gives an inactive tween.
    Tween Move(GameObject* object, glm::vec3 to, float duration);
    Tween LocalMove(GameObject* object, glm::vec3 to, float duration);
    // One axis (0 = x, 1 = y, 2 = z); the other axes stay free for other code to move.
    Tween LocalMoveAxis(GameObject* object, int axis, float to, float duration);
    Tween LocalMoveX(GameObject* object, float to, float duration) {
        return LocalMoveAxis(object, 0, to, duration);
    }
    Tween LocalMoveY(GameObject* object, float to, float duration) {
        return LocalMoveAxis(object, 1, to, duration);
    }
    Tween LocalMoveZ(GameObject* object, float to, float duration) {
        return LocalMoveAxis(object, 2, to, duration);
    }
    // Euler angles in degrees.
    Tween Rotate(GameObject* object, glm::vec3 to, float duration, RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(GameObject* object, glm::vec3 to, float duration, RotateMode mode = RotateMode::Fast);
    Tween RotateQuaternion(GameObject* object, glm::quat to, float duration);
    Tween LocalRotateQuaternion(GameObject* object, glm::quat to, float duration);
    Tween Scale(GameObject* object, glm::vec3 to, float duration);
    Tween Scale(GameObject* object, float to, float duration) {
        return Scale(object, glm::vec3(to), duration);
    }

    // Spring towards start + punch and settle back on the start (local position / scale / euler).
    // vibrato = number of swings, elasticity 0..1 = how far the back swings go past the start.
    Tween PunchPosition(GameObject* object, glm::vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1.f);
    Tween PunchScale(GameObject* object, glm::vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.f);
    Tween PunchRotation(GameObject* object, glm::vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1.f);
    // Random jolts of up to strength per axis, vibrato per second, each turning up to randomness
    // degrees away from straight back; ends on the start value. fadeOut shrinks them over time.
    Tween ShakePosition(GameObject* object, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90.f, bool fadeOut = true);
    Tween ShakePosition(GameObject* object, float duration, float strength = 1.f, int vibrato = 10,
                        float randomness = 90.f, bool fadeOut = true) {
        return ShakePosition(object, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
    }
    Tween ShakeRotation(GameObject* object, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90.f, bool fadeOut = true);

    // fn runs once after `seconds`; SetTarget ties it to an object like any tween.
    Tween DelayedCall(float seconds, TweenCallback fn, bool unscaled = false);

    // Returns how many were killed. complete = true sets end values and fires OnComplete.
    int KillTweensOf(const GameObject* target, bool complete = false);
    int KillAll(bool complete = false);
    int CountTweensOf(const GameObject* target) const;
    bool IsTweening(const GameObject* target) const { return CountTweensOf(target) > 0; }
    size_t ActiveCount() const;
    // Pool capacity up front, so the first burst of tweens does not grow it.
    void Reserve(size_t count);

    // Ease of every new tween (punch and shake tweens start Linear, delayed calls ignore it).
    Ease DefaultEase = Ease::OutQuad;

private:
    friend class Tween;

    TweenRecord* Resolve(uint32_t index, uint32_t generation);
    const TweenRecord* Resolve(uint32_t index, uint32_t generation) const;
    Tween Create(TweenKind kind, float duration, GameObject* target);
    Tween CreateTransform(TweenKind kind, GameObject* object, glm::vec4 to, float duration, const char* what);
    Tween CreatePunch(TweenKind kind, GameObject* object, glm::vec3 punch, float duration, int vibrato,
                      float elasticity, const char* name);
    Tween CreateShake(TweenKind kind, GameObject* object, float duration, glm::vec3 strength, int vibrato,
                      float randomness, bool fadeOut);

    bool TargetGone(const TweenRecord& r) const { return r.hasTarget && !r.target.Get(); }
    bool StillAlive(const TweenRecord& r, uint32_t generation) const {
        return r.generation == generation && r.state == TweenState::Alive;
    }
    void Advance(TweenRecord& r, float dt);
    bool Begin(TweenRecord& r);
    void ReadStart(TweenRecord& r);
    void Apply(TweenRecord& r, float t, int loopIndex);
    void Finish(TweenRecord& r);
    void Discard(TweenRecord& r);
    void Shift(TweenRecord& r);
    void NextJolt(TweenRecord& r, int segment, int segments);
    void Compact();

    std::deque<TweenRecord> records;  // stable addresses: callbacks may add tweens while one runs
    std::vector<uint32_t> live;       // indices of Alive records (and Dead ones until compaction)
    std::vector<uint32_t> freeSlots;
    bool needsCompact = false;
    bool detached = false;
};

}  // namespace lf

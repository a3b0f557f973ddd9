#pragma once
#include <cstdint>
#include "platform/core/InlineFunction.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace lf {

class AnimationCurve;
class GameObject;
class TweenService;
struct TweenRecord;

// Tween callbacks hold their captures inline: making a tween never allocates.
using TweenCallback = InlineFunction<void()>;
template <class T>
using TweenGetter = InlineFunction<T()>;
template <class T>
using TweenSetter = InlineFunction<void(T)>;

enum class LoopType : uint8_t {
    Restart,      // each loop jumps back to the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

// How an Euler rotation tween turns.
enum class RotateMode : uint8_t {
    Fast,           // the shortest way round on each axis
    FastBeyond360,  // exactly the given angles: 0 -> 720 spins twice
};

// A checked handle to one tween of a TweenService (slot index + generation). A default handle,
// a finished or killed tween, or one whose service is gone is simply inactive: every setter is a
// no-op and every query returns its idle value, so a handle can be kept as long as you like.
// Setters return the handle for chaining: svc.LocalMove(obj, p, 0.3f).SetEase(Ease::OutBack).
class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // The curve is copied; t in [0, 1] maps to curve.Evaluate(t). A null curve changes nothing.
    Tween SetEase(const AnimationCurve* curve) const;
    Tween SetEase(const AnimationCurve& curve) const { return SetEase(&curve); }
    // Seconds before the first loop; only counts before the tween has started.
    Tween SetDelay(float seconds) const;
    // count = total number of plays, -1 = forever (such a tween never completes on its own).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // true: runs on unscaled time (ignores Time::TimeScale, slow motion and pause).
    Tween SetUpdate(bool unscaledTime) const;
    // The end value is taken relative to the start value (start + end).
    Tween SetRelative(bool relative = true) const;
    // Ties the tween to an object: KillTweensOf(object) finds it, and it dies quietly with it.
    Tween SetTarget(GameObject* target) const;
    Tween OnStart(TweenCallback fn) const;
    Tween OnUpdate(TweenCallback fn) const;
    Tween OnComplete(TweenCallback fn) const;

    // complete = true jumps to the end value and fires OnComplete first.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused (also true while waiting out its delay)
    // Seconds played (delay excluded); includeLoops adds the finished loops.
    float Elapsed(bool includeLoops = true) const;
    // One loop's duration; includeLoops gives the total (-1 for infinite loops).
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const;
    GameObject* Target() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenService;
    // The live record, or null; the service comes back through `svc` when asked.
    TweenRecord* Record(TweenService** svc = nullptr) const;
    Tween(TweenService* service, uint32_t index, uint32_t generation);

    Ref<TweenService> service;
    uint32_t index = 0;
    uint32_t generation = 0;
};

}  // namespace lf

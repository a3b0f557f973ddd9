/*
 * Implements the handle side of tweens: each call looks its record up again through Record and
 * reads or writes it directly, while kills go to the service. The handle holds no tween state of
 * its own, so copies of it act on the same tween. Most changes show when the service next steps
 * the record, but a delay or relative setting is ignored once the tween has started.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenService.h"

namespace lf {

Tween::Tween(TweenService* service, uint32_t index, uint32_t generation)
    : service(service), index(index), generation(generation) {}

// A stale handle resolves to nothing, so every operation below is a no-op on it.
TweenRecord* Tween::Record(TweenService** svc) const {
    TweenService* s = service.Get();
    if (svc) *svc = s;
    // Resolve also discards a tween whose target has been destroyed, so even a query can end one.
    return s ? s->Resolve(index, generation) : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    TweenRecord* r = Record();
    if (r) {
        r->ease = ease;
        r->useCurve = false;
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve* curve) const {
    TweenRecord* r = Record();
    if (r && curve) {
        r->curve = *curve;  // reuses the pooled record's key storage
        r->useCurve = true;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    TweenRecord* r = Record();
    if (r && !r->started) r->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    TweenRecord* r = Record();
    if (r) {
        // Any negative count means endless, and 0 becomes 1, so a tween plays at least once.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    TweenRecord* r = Record();
    if (r) r->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    TweenRecord* r = Record();
    // ReadStart folds the start value into the end value when the tween starts, so a later change
    // would come too late.
    if (r && !r->started) r->relative = relative;
    return *this;
}

Tween Tween::SetTarget(GameObject* target) const {
    TweenRecord* r = Record();
    if (!r) return *this;
    if (r->kind != TweenKind::Call && r->kind != TweenKind::Value) {
        Log::Warning("Tween::SetTarget: a transform tween keeps the object it moves as its target");
        return *this;
    }
    r->target = target;
    // hasTarget sets apart a tween that never had a target from one whose target died, as the
    // reference reads null in both cases.
    r->hasTarget = target != nullptr;
    return *this;
}

Tween Tween::OnStart(TweenCallback fn) const {
    TweenRecord* r = Record();
    if (r) r->onStart = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(TweenCallback fn) const {
    TweenRecord* r = Record();
    if (r) r->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(TweenCallback fn) const {
    TweenRecord* r = Record();
    if (r) r->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) const {
    TweenService* svc = nullptr;
    TweenRecord* r = Record(&svc);
    // A callback that kills its own tween during completion stops here; Finish discards the record
    // itself once the callbacks are done.
    if (!r || r->finishing) return;
    if (complete)
        svc->Finish(*r);
    else
        svc->Discard(*r);
}

void Tween::Pause() const {
    TweenRecord* r = Record();
    if (r) r->paused = true;
}

void Tween::Play() const {
    TweenRecord* r = Record();
    if (r) r->paused = false;
}

bool Tween::IsActive() const {
    TweenRecord* r = Record();
    return r != nullptr;
}

bool Tween::IsPlaying() const {
    TweenRecord* r = Record();
    return r && !r->paused;
}

float Tween::Elapsed(bool includeLoops) const {
    TweenRecord* r = Record();
    if (!r) return 0.f;
    // With a duration of 0.5, two finished loops and 0.2 s into the third, the result is 1.2.
    const double loopsDone = includeLoops ? static_cast<double>(r->completedLoops) * r->duration : 0.0;
    return static_cast<float>(loopsDone + r->elapsed);
}

float Tween::Duration(bool includeLoops) const {
    TweenRecord* r = Record();
    if (!r) return 0.f;
    if (!includeLoops) return r->duration;
    return r->loops < 0 ? -1.f : r->duration * static_cast<float>(r->loops);
}

int Tween::CompletedLoops() const {
    TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

GameObject* Tween::Target() const {
    TweenRecord* r = Record();
    return r ? r->target.Get() : nullptr;
}

}  // namespace lf

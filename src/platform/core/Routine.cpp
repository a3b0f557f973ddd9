#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace lf {
namespace {
// Summed float steps drift: 1/30 added fifteen times is a hair under 0.5.
constexpr float kWaitSlack = 1e-5f;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (h.promise().parent) return h.promise().parent;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() { Log::Error("A routine threw and was stopped"); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    awaitingParent = &parent.promise();
    parent.promise().child = handle;
    handle.promise().parent = parent;
    return handle;  // run the child at once, up to its first wait
}

void Routine::await_resume() noexcept {
    if (awaitingParent) awaitingParent->child = {};
}

void Routine::Begin() {
    if (handle && !handle.done()) handle.resume();
}

bool Routine::Step(bool endOfFramePhase) {
    if (Done()) return false;
    Handle inner = handle;
    while (inner.promise().child && !inner.promise().child.done()) inner = inner.promise().child;
    Wait& w = inner.promise().wait;
    bool ready = false;
    const int64_t frame = Time::FrameCount();
    switch (w.kind) {
        case WaitKind::None: ready = !endOfFramePhase; break;
        case WaitKind::NextFrame: ready = !endOfFramePhase && frame > w.frame; break;
        case WaitKind::EndOfFrame: ready = endOfFramePhase; break;
        case WaitKind::Seconds:
            if (endOfFramePhase || frame <= w.frame) break;
            w.remaining -= Time::DeltaTime();
            ready = w.remaining <= kWaitSlack;
            break;
        case WaitKind::RealSeconds:
            ready = !endOfFramePhase && frame > w.frame && Time::UnscaledTime() + kWaitSlack >= w.until;
            break;
        case WaitKind::Until: ready = !endOfFramePhase && (!w.predicate || w.predicate()); break;
    }
    if (!ready) return false;
    w = Wait{};
    inner.resume();
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }

WaitAwaiter NextFrame() { return {{Routine::WaitKind::NextFrame, Time::FrameCount(), 0.f, 0.0, {}}}; }
WaitAwaiter EndOfFrame() { return {{Routine::WaitKind::EndOfFrame, Time::FrameCount(), 0.f, 0.0, {}}}; }
WaitAwaiter Seconds(float s) { return {{Routine::WaitKind::Seconds, Time::FrameCount(), s, 0.0, {}}}; }
WaitAwaiter RealSeconds(float s) {
    return {{Routine::WaitKind::RealSeconds, Time::FrameCount(), 0.f, Time::UnscaledTime() + s, {}}};
}
WaitAwaiter Until(std::function<bool()> p) {
    return {{Routine::WaitKind::Until, Time::FrameCount(), 0.f, 0.0, std::move(p)}};
}

}  // namespace lf

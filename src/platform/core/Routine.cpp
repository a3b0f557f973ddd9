#include "platform/core/Routine.h"

#include <new>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace lf {
namespace {
// Summed float steps drift: 1/30 added fifteen times is a hair under 0.5.
constexpr float kWaitSlack = 1e-5f;

// Coroutine frames by size class; bigger ones go straight to the heap.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;  // up to 4 KB

// Idle frames by class. The lists live beside the frames, not in them, so a listed frame can be
// poisoned whole and the leak checker still sees every one.
struct FramePool {
    std::vector<void*> idle[kFrameClasses];
    std::size_t pooled = 0;
};

// Never destroyed: routines held by statics may end after every other static is gone.
FramePool& Frames() {
    static FramePool* pool = new FramePool;
    return *pool;
}

// Under AddressSanitizer a listed frame is poisoned, so a use after its routine ended still shows.
#ifdef __SANITIZE_ADDRESS__
void Poison(void* frame, std::size_t bytes) {
    __asan_poison_memory_region(frame, bytes);
}
void Unpoison(void* frame, std::size_t bytes) {
    __asan_unpoison_memory_region(frame, bytes);
}
#else
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain - 1;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    FramePool& pool = Frames();
    std::vector<void*>& idle = pool.idle[c];
    if (!idle.empty()) {
        void* frame = idle.back();
        idle.pop_back();
        --pool.pooled;
        Unpoison(frame, (c + 1) * kFrameGrain);
        return frame;
    }
    return ::operator new((c + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    FramePool& pool = Frames();
    try {
        pool.idle[c].push_back(frame);  // grows only past the most frames ever idle at once
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
        return;
    }
    ++pool.pooled;
    Poison(frame, (c + 1) * kFrameGrain);
}

std::size_t Routine::PooledFrameCount() {
    return Frames().pooled;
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
WaitAwaiter Until(InlineFunction<bool()> p) {
    return {{Routine::WaitKind::Until, Time::FrameCount(), 0.f, 0.0, std::move(p)}};
}

}  // namespace lf

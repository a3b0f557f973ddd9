#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>

#include "platform/core/InlineFunction.h"

namespace lf {

// A timed routine: a C++20 coroutine run by its owning component, one step per frame.
// Await NextFrame(), EndOfFrame(), Seconds(t), RealSeconds(t), Until(pred) or another Routine.
// Routines take no reference parameters and never outlive their owner (it destroys them).
// Coroutine frames come from a per-size free list (main thread only): once a routine of a kind
// has run, starting it again allocates nothing. Under AddressSanitizer the listed frames are
// poisoned, so touching a finished routine's frame is still reported.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };
    struct Wait {
        WaitKind kind = WaitKind::None;
        int64_t frame = 0;       // frame in which the wait began
        float remaining = 0.f;   // scaled seconds left
        double until = 0.0;      // unscaled deadline
        InlineFunction<bool()> predicate;
    };

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Wait wait;
        Handle child{};
        Handle parent{};
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    // Frames held on the free lists, for tests and leak hunting.
    static std::size_t PooledFrameCount();

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle || handle.done(); }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it nested; the parent goes on when it finishes.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept;

    // Runner side: is the innermost wait over in this phase? Resumes it if so.
    // endOfFramePhase is true only in the end-of-frame pass.
    bool Step(bool endOfFramePhase);
    // First run, up to the first wait.
    void Begin();

private:
    Handle handle{};
    promise_type* awaitingParent = nullptr;
};

struct WaitAwaiter {
    Routine::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter Seconds(float scaledSeconds);
WaitAwaiter RealSeconds(float unscaledSeconds);
WaitAwaiter Until(InlineFunction<bool()> predicate);

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace lf

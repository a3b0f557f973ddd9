#pragma once
#include <cstdint>

namespace lf {

// The frame clock. The loop feeds it one unscaled step per frame; everything else reads it.
// "Real" time is the sum of unscaled steps, so a headless run with a fixed step is repeatable.
class Time {
public:
    // Inside a fixed step this is the fixed step, as FixedUpdate code expects.
    static float DeltaTime() { return inFixedStep ? fixedDelta : delta; }
    static float UnscaledDeltaTime() { return unscaledDelta; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0.f ? 0.f : scale; }
    static double TimeSinceStart() { return scaledTime; }
    static double UnscaledTime() { return realTime; }
    static double RealtimeSinceStartup() { return realTime; }
    static int64_t FrameCount() { return frameCount; }
    static float FixedDeltaTime() { return fixedDelta; }
    static void SetFixedDeltaTime(float dt) { fixedDelta = dt; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    static bool InFixedStep() { return inFixedStep; }
    static void SetInFixedStep(bool v) { inFixedStep = v; }
    // Called by the loop at the top of a frame.
    static void BeginFrame(float unscaledStep);
    // Back to start-up values; test fixtures call it.
    static void Reset();

private:
    static inline float delta = 0.f;
    static inline float unscaledDelta = 0.f;
    static inline float timeScale = 1.f;
    static inline double scaledTime = 0.0;
    static inline double realTime = 0.0;
    static inline int64_t frameCount = 0;
    static inline float fixedDelta = 0.02f;
    static inline int targetFrameRate = 60;
    static inline bool inFixedStep = false;
};

}  // namespace lf

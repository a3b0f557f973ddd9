/*
 * Ticks a single scene of its own with a constant step, without hooks, input or saving, and prints
 * simulated against wall time.
 */
#include "platform/app/HeadlessLoop.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace lf {

int RunHeadless(const AppOptions& options) {
    const int frames = options.frames > 0 ? options.frames : 600;
    const float dt = options.fixedDt > 0.f ? options.fixedDt : 1.f / 60.f;
    Scene scene("Main");
    scene.MakeActive();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the scene's tick already sees this frame's time.
        Time::BeginFrame(dt);
        scene.Tick();
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("headless: %d frames, %.2f simulated s, %.3f wall s\n", frames, Time::TimeSinceStart(), wall);
    return 0;
}

}  // namespace lf
